// The calendar sources in the settings file: every text comes back as it
// was (also characters CP932 has no form for), removed sources leave no
// address behind, and the file is the user's alone.
#include "settings/calendar_source_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "settings/cp932.h"
#include "settings/ini_safe_text.h"
#include "settings/profile_file.h"
#include "settings/setting_keys.h"
#include "support/temp_folder.h"

namespace murva {
namespace {

TEST(IniSafeText, EveryTextComesBackAndTheStoredFormIsCp932) {
  const std::string texts[] = {
      "家族の予定",
      "誕生日🎂 and emoji 😀",
      "100% sure",
      " leading and trailing ",
      "tab\there\nline",
      "/home/user/カレンダ/仕事.ics",
      std::string("bytes \xFF\xFE not UTF-8"),
      "～〜−",  // characters CP932 would give back as others
      "https://calendar.example.com/ical/a%40b/private-x/basic.ics?x=1&y=%2F",
      "",
  };
  for (const std::string& text : texts) {
    const std::string stored = ToIniSafeText(text);
    EXPECT_EQ(FromIniSafeText(stored), text) << stored;
    const std::optional<std::string> cp932 = EncodeCp932(stored);
    ASSERT_TRUE(cp932) << stored;
    EXPECT_EQ(DecodeCp932(*cp932), stored);
    EXPECT_EQ(stored.find('\n'), std::string::npos);
    if (!stored.empty()) {
      EXPECT_NE(stored.front(), ' ');
      EXPECT_NE(stored.back(), ' ');
    }
  }
  EXPECT_EQ(ToIniSafeText("家族"), "家族");  // readable where it can be
  EXPECT_EQ(FromIniSafeText("50%"), "50%");
}

TEST(CalendarSourceStore, SourcesComeBackAsTheyWereSaved) {
  testing::TempFolder folder;
  const auto ini = folder / "MURVA32.INI";
  testing::WriteBytes(ini, "[Murva32V4]\r\nCalSchedul=4\r\n");
  CalendarSettings settings;
  settings.refresh_minutes = 45;
  settings.sources = {
      {"仕事🗂", "Red", true, "/home/u/仕事.ics", CalendarUse::kSchedule},
      {"Family", "", false, "webcal://calendar.example.com/private-abc/basic.ics", CalendarUse::kSchedule},
      {"会社の休日", "Lime", true, "https://intra.example.jp/holidays.ics", CalendarUse::kHolidays},
      {"学校", "Blue", true, "/srv/school.ics", CalendarUse::kSpecialDays},
  };
  SaveCalendarSettings(ini, settings);
  EXPECT_EQ(LoadCalendarSettings(ini), settings);
  // The settings of the sets stay as they were.
  EXPECT_EQ(ProfileFile(ini).Find("Murva32V4", "CalSchedul"), "4");

  struct stat status {};
  ASSERT_EQ(stat(ini.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 077, 0u) << "the file holds private addresses";
}

TEST(CalendarSourceStore, RemovedSourcesLeaveNoAddressBehind) {
  testing::TempFolder folder;
  const auto ini = folder / "MURVA32.INI";
  CalendarSettings settings;
  settings.sources = {{"a", "", true, "https://a.example.com/secret-1.ics", CalendarUse::kSchedule},
                      {"b", "", true, "https://b.example.com/secret-2.ics", CalendarUse::kSchedule}};
  SaveCalendarSettings(ini, settings);
  settings.sources.erase(settings.sources.begin());
  SaveCalendarSettings(ini, settings);
  EXPECT_EQ(LoadCalendarSettings(ini), settings);
  const std::string bytes = testing::ReadBytes(ini);
  EXPECT_EQ(bytes.find("secret-1"), std::string::npos);
  EXPECT_NE(bytes.find("secret-2"), std::string::npos);
}

TEST(CalendarSourceStore, AddressTooLongForTheFileIsRefusedAndNothingWritten) {
  testing::TempFolder folder;
  const auto ini = folder / "MURVA32.INI";
  testing::WriteBytes(ini, "[Murva32V4]\r\nCalSchedul=4\r\n");
  CalendarSettings settings;
  settings.sources = {{"long", "", true, "https://example.com/" + std::string(2000, 'a'),
                       CalendarUse::kSchedule}};
  ASSERT_TRUE(UnstorableSourceReason(settings.sources[0]));
  EXPECT_THROW(SaveCalendarSettings(ini, settings), std::invalid_argument);
  EXPECT_EQ(testing::ReadBytes(ini), "[Murva32V4]\r\nCalSchedul=4\r\n");
}

struct MaskCase {
  const char* address;
  const char* shown;
};

TEST(CalendarSource, AddressesAreShownWithTheirHostOnly) {
  const MaskCase cases[] = {
      {"https://calendar.google.com/calendar/ical/x%40gmail.com/private-abc/basic.ics",
       "https://calendar.google.com/…"},
      {"webcal://p01-caldav.icloud.com/published/2/secret", "webcal://p01-caldav.icloud.com/…"},
      {"HTTP://user:password@cloud.example.org:8443/remote.php/dav?export",
       "http://cloud.example.org:8443/…"},
      {"https://", "https://…"},
      {"/home/user/cal.ics", "/home/user/cal.ics"},
  };
  for (const MaskCase& c : cases) EXPECT_EQ(MaskedAddress(c.address), c.shown) << c.address;
  EXPECT_EQ(KindOfAddress("WebCal://x/y"), CalendarKind::kSubscription);
  EXPECT_EQ(FetchAddressOf("webcal://x/y"), "https://x/y");
  const std::string secret = "https://user:pw@cal.example.com/private-123/basic.ics";
  const std::string scrubbed =
      ScrubAddress("Error transferring " + secret + " - server replied: Not Found; "
                   "host cal.example.com/private-123/basic.ics",
                   "https://user:pw@cal.example.com/private-123/basic.ics");
  EXPECT_EQ(scrubbed.find("private-123"), std::string::npos) << scrubbed;
  EXPECT_EQ(scrubbed.find("pw"), std::string::npos) << scrubbed;
}

}  // namespace
}  // namespace murva
