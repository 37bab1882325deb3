/*
 * Keeps one key of a KeyStore open as the current key and reads and writes values in it. OpenKey
 * and OpenKeyReadOnly resolve a path from the current key, or from the root when it begins with a
 * backslash, and swap the result in through ChangeKey. A failed open leaves the former key
 * current. The string methods build on GetDataSize, GetData and PutData, which pass the current
 * handle to the store.
 */
#include "regtools/registry.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

#include "regtools/reg_constants.h"

namespace quenmarch {

using regtools::KeyHandle;

// Does not return; GetData and others rely on the throw to keep from going on after a failure.
void RaiseRegistryError(const char* what, const std::string& valueName) {
  throw ERegistryException(std::string(what) + " for '" + valueName + "'");
}

namespace {

std::uint32_t RegTypeOf(RegDataType dataType) {
  switch (dataType) {
    case RegDataType::rdString:
      return regtools::kRegSz;
    case RegDataType::rdExpandString:
      return regtools::kRegExpandSz;
    case RegDataType::rdInteger:
      return regtools::kRegDword;
    case RegDataType::rdBinary:
      return regtools::kRegBinary;
    // Listed without a default label, so a compiler can warn when a new data type is left out.
    case RegDataType::rdUnknown:
      break;
  }
  return regtools::kRegNone;
}

}  // namespace

TRegistry::TRegistry() : TRegistry(regtools::MakeKeyStore()) {}

// Full access is asked for until OpenKeyReadOnly settles on a lower level.
TRegistry::TRegistry(std::unique_ptr<regtools::KeyStore> store)
    : store_(std::move(store)), access_(regtools::kKeyAllAccess) {}

// The body runs before the members are destroyed, so store_ is still there to close the key.
TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(RootKeyId root) noexcept {
  // The open key lies below the old root, so it is closed; setting the same root again keeps it
  // open.
  if (root != root_) {
    CloseKey();
    root_ = root;
  }
}

KeyHandle TRegistry::BaseKey(bool fromRoot) const noexcept {
  return hasKey_ && !fromRoot ? currentKey_ : regtools::RootKeyHandle(root_);
}

std::string TRegistry::JoinedPath(bool fromRoot, const std::string& relative) const {
  // A trailing backslash names the same key; keep the path without it.
  std::string tail = relative;
  if (!tail.empty() && tail.back() == '\\') tail.pop_back();
  // With "Software\A" current, "B\" gives "Software\A\B"; counted from the root it gives just "B".
  if (fromRoot || !hasKey_ || currentPath_.empty()) return tail;
  if (tail.empty()) return currentPath_;
  return currentPath_ + '\\' + tail;
}

// The new key is opened before this call because the old one may be its base. path arrives by
// value, already joined, since CloseKey clears the currentPath_ it was built from.
void TRegistry::ChangeKey(KeyHandle key, std::string path) noexcept {
  CloseKey();
  currentKey_ = key;
  currentPath_ = std::move(path);
  hasKey_ = true;
}

bool TRegistry::OpenKey(const std::string& key, bool canCreate) {
  const bool fromRoot = !key.empty() && key.front() == '\\';
  // The registry refuses a sub key that begins with a backslash.
  const std::string relative = fromRoot ? key.substr(1) : key;
  KeyHandle opened = 0;
  const KeyHandle base = BaseKey(fromRoot);
  // An empty relative path, from "" or "\", names the base itself, so there is nothing to create
  // and it is opened even when canCreate is set.
  const regtools::StoreStatus status =
      canCreate && !relative.empty() ? store_->CreateKey(base, relative.c_str(), access_, opened)
                                     : store_->OpenKey(base, relative.c_str(), access_, opened);
  if (status != regtools::kStoreSuccess) return false;
  ChangeKey(opened, JoinedPath(fromRoot, relative));
  return true;
}

bool TRegistry::OpenKeyReadOnly(const std::string& key) {
  // From most to least access. The middle level comes to 0x00020009, which is kKeyRead without
  // kKeyNotify (0x0010).
  static constexpr std::array<std::uint32_t, 3> kLevels = {
      regtools::kKeyRead,
      regtools::kReadControl | regtools::kKeyEnumerateSubKeys | regtools::kKeyQueryValue,
      regtools::kKeyQueryValue};
  const bool fromRoot = !key.empty() && key.front() == '\\';
  const std::string relative = fromRoot ? key.substr(1) : key;
  const KeyHandle base = BaseKey(fromRoot);
  for (const std::uint32_t level : kLevels) {
    KeyHandle opened = 0;
    const regtools::StoreStatus status = store_->OpenKey(base, relative.c_str(), level, opened);
    if (status == regtools::kStoreSuccess) {
      // The granted level stays in access_, so later OpenKey calls on this object ask for no more
      // than that.
      access_ = level;
      ChangeKey(opened, JoinedPath(fromRoot, relative));
      return true;
    }
    // Only a denied access makes a lesser level worth a try: a missing key, or a
    // store another program holds, answers every level the same, and each try
    // would wait for that program again.
    if (status != regtools::kStoreAccessDenied) return false;
  }
  return false;
}

void TRegistry::CloseKey() noexcept {
  // Makes a repeated close harmless, such as the destructor's after an explicit one.
  if (!hasKey_) return;
  store_->CloseKey(currentKey_);
  hasKey_ = false;
  currentKey_ = 0;
  currentPath_.clear();
}

// A size that does not fit the signed result also counts as failure, so -1 is the only negative
// answer.
std::int32_t TRegistry::GetDataSize(const std::string& valueName) const {
  std::uint32_t type = 0;
  std::uint32_t size = 0;
  if (store_->QueryValue(currentKey_, valueName.c_str(), type, nullptr, size) !=
          regtools::kStoreSuccess ||
      size > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
    return -1;
  }
  return static_cast<std::int32_t>(size);
}

void TRegistry::PutData(const std::string& valueName, const void* buffer, std::size_t size,
                        RegDataType dataType) {
  if (size > std::numeric_limits<std::uint32_t>::max() ||
      store_->SetValue(currentKey_, valueName.c_str(), RegTypeOf(dataType),
                       static_cast<const std::uint8_t*>(buffer),
                       static_cast<std::uint32_t>(size)) != regtools::kStoreSuccess) {
    RaiseRegistryError("Failed to set data", valueName);
  }
}

std::size_t TRegistry::GetData(const std::string& valueName, void* buffer, std::size_t size,
                               std::uint32_t& regType) const {
  // Goes in as the buffer's size, capped to what the store can express, and comes back as the
  // number of bytes read.
  std::uint32_t read = static_cast<std::uint32_t>(
      std::min<std::size_t>(size, std::numeric_limits<std::uint32_t>::max()));
  // A store given a null buffer would only report the size, not read.
  std::uint8_t none = 0;
  std::uint8_t* data = buffer != nullptr ? static_cast<std::uint8_t*>(buffer) : &none;
  // A buffer that is too small fails as well, so a value that grows between GetDataSize and this
  // call raises and is not cut short.
  if (store_->QueryValue(currentKey_, valueName.c_str(), regType, data, read) !=
      regtools::kStoreSuccess) {
    RaiseRegistryError("Failed to get data", valueName);
  }
  return read;
}

void TRegistry::WriteString(const std::string& valueName, const std::string& value) {
  // The extra byte is the final NUL, which is stored too: "abc" takes 4 bytes.
  PutData(valueName, value.c_str(), value.size() + 1, RegDataType::rdString);
}

void TRegistry::WriteExpandString(const std::string& valueName, const std::string& value) {
  PutData(valueName, value.c_str(), value.size() + 1, RegDataType::rdExpandString);
}

std::string TRegistry::ReadString(const std::string& valueName) const {
  const std::int32_t size = GetDataSize(valueName);
  if (size <= 0) return {};
  std::vector<char> buffer(static_cast<std::size_t>(size));
  std::uint32_t regType = 0;
  const std::size_t read = GetData(valueName, buffer.data(), buffer.size(), regType);
  // An expandable string is accepted but returned as stored, with its variables unexpanded.
  if (regType != regtools::kRegSz && regType != regtools::kRegExpandSz) {
    RaiseRegistryError("Invalid data type", valueName);
  }
  std::string text(buffer.data(), read);
  // Cuts at the first NUL. Stored data may have none; find then gives npos, which min turns into
  // the text's length, so nothing is erased.
  text.erase(std::min(text.find('\0'), text.size()));
  return text;
}

}  // namespace quenmarch
