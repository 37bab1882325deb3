#include "cli/account_list_text.h"

#include <vector>

#include "cli/tsv_field.h"
#include "prefs/parallel_parts.h"
#include "prefs/preference_index.h"

namespace quenmarch {
namespace {

// Below this many accounts a part costs more to start than it saves.
constexpr std::size_t kAccountsPerPart = 1024;

void AppendAccountLines(const PreferenceIndex& index, int begin, int end, std::string& text) {
  const GroupIndex& accounts = index.AccountGroups();
  PreferenceIndex::DetailTexts details;
  // Once a few lines are written, room for the rest at their length: a text
  // of megabytes that doubles as it grows copies itself and takes fresh memory
  // each time.
  constexpr int kMeasuredLines = 64;
  index.ForEachAccountRowPrefetched(begin, end, [&](int row) {
    if (row == begin + kMeasuredLines) {
      const auto lines = static_cast<std::size_t>(end - begin);
      text.reserve(text.size() / kMeasuredLines * lines / 4 * 5);
    }
    index.GetAccountDetailsAt(row, details);
    AppendTsvField(accounts.KeyAt(row), text);
    text += '\t';
    AppendTsvField(details.serverName, text);
    text += '\t';
    AppendTsvField(details.hostName, text);
    text += '\t';
    AppendTsvField(details.identities, text);
    text += '\n';
  });
}

}  // namespace

std::string AccountListText(const PreferenceIndex& index) {
  // The look-ups wait on memory far more than on the processor: a large list is
  // written in parts side by side and joined in order. Threads: the parts call
  // only the index's const look-ups, which may run at once, and each writes
  // only its own text.
  const auto count = static_cast<std::size_t>(index.AccountGroups().Count());
  const std::size_t parts = PartsFor(count, kAccountsPerPart);
  std::vector<std::string> texts(parts);
  RunParts(parts, [&](std::size_t part) {
    AppendAccountLines(index, static_cast<int>(count * part / parts),
                       static_cast<int>(count * (part + 1) / parts), texts[part]);
  });
  std::string text = std::move(texts[0]);
  std::size_t size = 0;
  for (const std::string& partText : texts) size += partText.size();
  text.reserve(size);
  for (std::size_t part = 1; part < parts; ++part) text.append(texts[part]);
  return text;
}

}  // namespace quenmarch
