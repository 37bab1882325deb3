// The store as two programs see it: a value written by one is read by the
// next, and writers running at once all succeed.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "probe_process.h"
#include "regtools/zorRegyTools.h"
#include "temp_store.h"

namespace quenmarch {

namespace {

using ProcessTest = TempStoreTest;

TEST_F(ProcessTest, ValueWrittenByOneProgramIsReadByTheNext) {
  // The temporary Probe is waited for within this statement, so the writer has ended before the
  // read below starts.
  EXPECT_EQ(Probe({"write", "LastFile", "/home/ann/prefs.js"}).Wait(), 0);
  std::string text;
  ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "LastFile", text));
  EXPECT_EQ(text, "/home/ann/prefs.js");

  ASSERT_TRUE(RegWriteString(kCurrentUserRoot, kProgramKey, "LastFile", "/srv/other/prefs.js"));
  // Asks for the name in lower case, so the lookup must ignore case to find the value written as
  // LastFile.
  Probe reader({"read", "lastfile"});
  EXPECT_EQ(reader.Output(), "/srv/other/prefs.js");
  EXPECT_EQ(reader.Wait(), 0);
}

TEST_F(ProcessTest, ProgramsWritingAtOnceAllSucceed) {
  constexpr int kWrites = 150;
  const std::vector<std::string> names = {"First", "Second", "Third"};
  std::vector<std::unique_ptr<Probe>> writers;
  for (const std::string& name : names) {
    // Every writer is started before the first is waited for; waiting inside this loop would run
    // them one after another.
    writers.push_back(
        std::make_unique<Probe>(std::vector<std::string>{"hammer", name, std::to_string(kWrites)}));
  }
  for (auto& writer : writers) EXPECT_EQ(writer->Wait(), 0);

  for (const std::string& name : names) {
    std::string text;
    ASSERT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, name, text)) << name;
    // Writes are numbered from 0, so with 150 of them First must end as "First 149".
    EXPECT_EQ(text, name + " " + std::to_string(kWrites - 1));
  }
  std::string shared;
  // Only the presence of this value is checked, not which text it ended with.
  EXPECT_TRUE(RegReadValue(kCurrentUserRoot, kProgramKey, "Shared", shared));
  ExpectStoreIntact();
}

}  // namespace

}  // namespace quenmarch
