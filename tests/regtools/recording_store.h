#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "regtools/key_store.h"

namespace quenmarch {

// What the test double was told to refuse, and what it saw.
struct StoreScript {
  // Access levels at which opening or creating a key is refused, as a
  // registry refuses a key whose security allows less.
  std::set<std::uint32_t> refusedAccess;
  bool failDataReads = false;  // a query with a buffer fails; type and size still work
  bool failSets = false;
  std::vector<std::uint32_t> openRequests;  // access asked for by each OpenKey
  int openHandles = 0;                      // keys opened and not yet closed
};

// Forwards to the real platform store, except where the script refuses.
class RecordingStore final : public regtools::KeyStore {
 public:
  explicit RecordingStore(std::shared_ptr<StoreScript> script);

  regtools::StoreStatus CreateKey(regtools::KeyHandle base, const char* subKey,
                                  std::uint32_t access, regtools::KeyHandle& key) override;
  regtools::StoreStatus OpenKey(regtools::KeyHandle base, const char* subKey, std::uint32_t access,
                                regtools::KeyHandle& key) override;
  regtools::StoreStatus QueryValue(regtools::KeyHandle key, const char* valueName,
                                   std::uint32_t& type, std::uint8_t* data,
                                   std::uint32_t& size) override;
  regtools::StoreStatus SetValue(regtools::KeyHandle key, const char* valueName, std::uint32_t type,
                                 const std::uint8_t* data, std::uint32_t size) override;
  regtools::StoreStatus CloseKey(regtools::KeyHandle key) override;

 private:
  std::shared_ptr<StoreScript> script_;
  std::unique_ptr<regtools::KeyStore> real_;
};

// Every accessor made while this lives gets a RecordingStore on the script.
class ScopedRecordingStores {
 public:
  explicit ScopedRecordingStores(std::shared_ptr<StoreScript> script);
  ~ScopedRecordingStores();
  ScopedRecordingStores(const ScopedRecordingStores&) = delete;
  ScopedRecordingStores& operator=(const ScopedRecordingStores&) = delete;

 private:
  regtools::KeyStoreFactory previous_;
};

}  // namespace quenmarch
