/*
 * Names, makes and recognises the backups that stand beside a file. ClaimBackupName goes through
 * the numbered names until the claim function it is given takes one; both ways of making a backup,
 * the hard link and the written copy, get their name from it. ParseBackupFileName undoes
 * BackupFileName, so a change to the form of the names has to be made in both.
 * SeparateLinkedBackups uses the parser to pick out the backups among a file's other names.
 */
#include "save/backup_file.h"

#include <charconv>

#include "prefs/file_error.h"
#include "save/file_replace.h"
#include "translation/translate.h"

namespace quenmarch {
namespace {

// More backups in one second than anyone makes; a bound, so that a folder that
// answers "taken" to everything cannot hold the Save forever.
constexpr int kMaxNumberPerSecond = 9999;

constexpr std::string_view kBackupSuffix = ".backup";

// Checks the shape alone, not the ranges, so a month of 13 passes.
bool IsTimeStamp(std::string_view text) {
  static constexpr std::string_view kShape = "dddd-dd-dd_dd-dd-dd";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

std::string_view BaseNameOf(std::string_view path) {
  const std::size_t separator = path.find_last_of("/\\");
  return separator == std::string_view::npos ? path : path.substr(separator + 1);
}

}  // namespace

std::string BackupFileName(const std::string& fileName, const LocalDateTime& time, int number) {
  std::string name = fileName;
  name.append(".").append(FormatTimeStamp(time));
  if (number > 1) name.append(".").append(std::to_string(number));
  name.append(kBackupSuffix);
  return name;
}

std::optional<BackupNameParts> ParseBackupFileName(std::string_view fileBaseName,
                                                   std::string_view candidateBaseName) {
  std::string_view rest = candidateBaseName;
  // The size test has to come first: it makes fileBaseName.size() a valid index for the last test.
  if (rest.size() <= fileBaseName.size() + 1 ||
      rest.substr(0, fileBaseName.size()) != fileBaseName || rest[fileBaseName.size()] != '.') {
    return std::nullopt;
  }
  rest.remove_prefix(fileBaseName.size() + 1);
  if (!rest.ends_with(kBackupSuffix)) return std::nullopt;
  rest.remove_suffix(kBackupSuffix.size());
  BackupNameParts parts;
  // A rest shorter than 19 gives a shorter text, which IsTimeStamp refuses by its length, so the
  // 19 characters removed below are there.
  parts.timeStamp = std::string(rest.substr(0, 19));
  if (!IsTimeStamp(parts.timeStamp)) return std::nullopt;
  rest.remove_prefix(19);
  if (rest.empty()) return parts;
  // ".N" with N from 2 on, written without leading zeros, as BackupFileName does.
  if (rest.size() < 2 || rest[0] != '.' || rest[1] == '0') return std::nullopt;
  const auto [end, error] =
      std::from_chars(rest.data() + 1, rest.data() + rest.size(), parts.number);
  // The whole rest has to be the number: .2x stops before the end, .1 is below 2, and a number too
  // large for an int sets error.
  if (error != std::errc() || end != rest.data() + rest.size() || parts.number < 2) {
    return std::nullopt;
  }
  return parts;
}

std::optional<std::string> ClaimBackupName(const std::string& fileName, const LocalDateTime& time,
                                           const ClaimFunction& claim, std::string& lastTried) {
  for (int number = 1; number <= kMaxNumberPerSecond; ++number) {
    lastTried = BackupFileName(fileName, time, number);
    switch (claim(lastTried)) {
      case ClaimOutcome::kClaimed:
        return lastTried;
      case ClaimOutcome::kTaken:
        continue;
      case ClaimOutcome::kFailed:
        return std::nullopt;
    }
  }
  return std::nullopt;
}

std::string CreateBackupFile(const std::string& fileName, const LocalDateTime& time,
                             std::string_view bytes) {
  // Set before any claim, so that the message below has a name even if WriteNewFile fails without
  // calling claim.
  std::string lastTried = BackupFileName(fileName, time);
  std::string name;
  const auto failure = WriteNewFile(
      bytes, fileName,
      [&](const ClaimFunction& claim) { return ClaimBackupName(fileName, time, claim, lastTried); },
      name);
  if (failure)
    throw FileError(
        FormatText(Tr("Cannot create backup file \"%1\". %2"), {lastTried, failure->reason}));
  return name;
}

MadeBackup CreateBackupOf(const std::string& fileName, const LocalDateTime& time,
                          std::string_view bytes, const std::optional<FileStamp>& readStamp) {
  if (readStamp) {
    std::string lastTried;
    const auto linked = LinkNewName(fileName, *readStamp, [&](const ClaimFunction& claim) {
      return ClaimBackupName(fileName, time, claim, lastTried);
    });
    // A link that could not be made is not reported: the copy starts again from number 1 and
    // throws for its own failure.
    if (linked) return {*linked, true};
  }
  return {CreateBackupFile(fileName, time, bytes), false};
}

void SeparateLinkedBackups(const std::string& fileName, std::string_view bytes,
                           const FileStamp& stamp) {
  const std::string_view base = BaseNameOf(fileName);
  for (const std::string& name : OtherNamesBeside(fileName)) {
    if (!ParseBackupFileName(base, BaseNameOf(name))) continue;
    RemoveLeftoverTempFiles(name);
    // The stamp taken of fileName fits here because name is still a second name of the same file.
    // The result is dropped on purpose: one backup that stays linked does not stop the others from
    // being separated.
    static_cast<void>(ReplaceFileInOneStep(name, bytes, stamp));
  }
}

}  // namespace quenmarch
