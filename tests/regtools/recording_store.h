#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "regtools/key_store.h"

namespace quenmarch {

// What the test double was told to refuse, and what it saw.
struct TStoreScript {
  // Access levels at which opening or creating a key is refused, as a
  // registry refuses a key whose security allows less.
  std::set<std::uint32_t> refusedAccess;
  bool failDataReads = false;  // a query with a buffer fails; type and size still work
  bool failSets = false;
  std::vector<std::uint32_t> openRequests;  // access asked for by each OpenKey
  int openHandles = 0;                      // keys opened and not yet closed
};

// Forwards to the real platform store, except where the script refuses.
class TRecordingStore final : public regtools::TKeyStore {
 public:
  explicit TRecordingStore(std::shared_ptr<TStoreScript> script);

  regtools::TStoreStatus CreateKey(regtools::TKeyHandle base, const char* subKey,
                                   std::uint32_t access, regtools::TKeyHandle& key) override;
  regtools::TStoreStatus OpenKey(regtools::TKeyHandle base, const char* subKey,
                                 std::uint32_t access, regtools::TKeyHandle& key) override;
  regtools::TStoreStatus QueryValue(regtools::TKeyHandle key, const char* valueName,
                                    std::uint32_t& type, std::uint8_t* data,
                                    std::uint32_t& size) override;
  regtools::TStoreStatus SetValue(regtools::TKeyHandle key, const char* valueName,
                                  std::uint32_t type, const std::uint8_t* data,
                                  std::uint32_t size) override;
  regtools::TStoreStatus CloseKey(regtools::TKeyHandle key) override;

 private:
  std::shared_ptr<TStoreScript> script_;
  std::unique_ptr<regtools::TKeyStore> real_;
};

// Every accessor made while this lives gets a TRecordingStore on the script.
class TScopedRecordingStores {
 public:
  explicit TScopedRecordingStores(std::shared_ptr<TStoreScript> script);
  ~TScopedRecordingStores();
  TScopedRecordingStores(const TScopedRecordingStores&) = delete;
  TScopedRecordingStores& operator=(const TScopedRecordingStores&) = delete;

 private:
  regtools::TKeyStoreFactory previous_;
};

}  // namespace quenmarch
