/*
 * Tracks events from Lua against a local report server and compares what arrives there with what
 * stays on disk. The fixture points the settings at that server, so a tracked event goes to a file
 * under the cache folder, then out as a signed form, and its file goes once the event is done
 * with. The tests steer this path by taking the server down, planting files or destroying the
 * singletons in the middle of an upload.
 */
#include "src/platform/p_report.h"

#include <ctime>

#include "engine/base/files.h"
#include "engine/scene/time.h"
#include "tests/src/platform/device_test.h"
#include "tests/support/report_server.h"

namespace quarn {
namespace {

using testing::SizeIs;

class PReportTest : public DeviceTest {
 protected:
  static constexpr std::string_view kCache = "data/44cefcaa3400ec0e9d6d45750dce800a";

  PReportTest() {
    UseSettings(
        fmt::format(R"({{"version": "3.0.1", "reportHosts": ["{}"], "reportKey": "{}", "reportAppId": "app",
                                 "device": {{"network": "carrier", "imei": null, "language": null}}}})",
                    server.url, ReportServer::kKey));
    Time::SetScale(0);  // A busy machine must not use up the time budget of a request.
  }

  std::vector<std::string> StoredEvents() const { return ListFiles(scratch / kCache); }

  // An event that fails to send keeps its file, so an empty folder means that no event is still
  // waiting. Tests read the server's list after this.
  void SendAll() {
    RunUntil([&] { return StoredEvents().empty(); });
  }

  ReportServer server;
};

TEST_F(PReportTest, PostsSignedFormsInOrder) {
  // Local time is then two hours ahead of UTC. A timestamp built from local time would be 7200
  // seconds off and miss the bounds checked below.
  setenv("TZ", "CET-1CEST,0/0,J365/25", 1);  // Summer time all year.
  const std::time_t start = std::time(nullptr);
  Lua("PReport.Init() PReport.TrackEvent('A', 7, 'a&b=c 你', 'more') PReport.TrackEvent('B', -1, nil)");
  SendAll();
  ASSERT_THAT(server.Events(), ElementsAre("INIT 0", "A 7", "B -1"));

  const std::vector<httplib::Request> reports = server.Reports();
  EXPECT_THAT(
      reports[0].body,
      testing::MatchesRegex(
          "open_udid=desktop-device&event_id=INIT&client_id=TQ5&client_ver=3.0.1&timestamp=[0-9]+&"
          "appid=app&event_sn=0&ext_info=&event_info=&os_type=android&device_info=Quarn.+Desktop&"
          "os=Android.+12&network=MONET&mac=[0-9A-Z]*&udid=desktop-device&language=&locale=US&sig=.{32}"));
  const std::string timestamp = reports[1].get_param_value("timestamp");
  EXPECT_GE(std::stol(timestamp), start);
  EXPECT_LE(std::stol(timestamp), std::time(nullptr));
  // The signed text joins the raw values, not the escaped ones of the form: the third Lua argument
  // stands before the number 7 and the fourth after it.
  EXPECT_EQ(
      reports[1].get_param_value("sig"),
      CryptographHelper::Md5String(
          ReportServer::kKey + std::string("appTQ53.0.1Aa&b=c 你7moredesktop-deviceandroid") + timestamp));
}

TEST_F(PReportTest, FailedEventsKeepTheirFilesAndFollowTheNextSuccess) {
  server.isDown = true;
  Lua("PReport.TrackEvent('TWIN', 1) PReport.TrackEvent('TWIN', 2)");
  RunUntil([&] { return testing::Value(TakeLog(LogLevel::Warning), testing::Contains("TWIN error")); });
  EXPECT_THAT(StoredEvents(), SizeIs(2));

  // This file lacks the other fields. It must be dropped without a post, or the folder would not
  // become empty.
  scratch.Write(JoinPath(kCache, "stray"), R"({"event_id": "HALF"})");
  scratch.Write(
      JoinPath(kCache, "zz-from-an-earlier-launch"),
      R"({"event_id": "OLD", "event_index": 4, "event_info": "", "ext_info": "", "timestamp": "5"})");
  server.isDown = false;
  Lua("PReport.TrackEvent('NEXT', 3)");
  SendAll();
  // The first event that failed waits behind those tracked after it, and the file of an earlier
  // launch comes last.
  EXPECT_THAT(server.Events(), ElementsAre("TWIN 2", "NEXT 3", "TWIN 1", "OLD 4"));
}

TEST_F(PReportTest, AnUploadCutOffByARestartGoesOutAgainFirst) {
  Lua("PReport.TrackEvent('CUT', 1)");
  SingtonMng::Destroy();
  DestroyPendingObjects();
  Lua("PReport.TrackEvent('AFTER', 2)");
  SendAll();
  std::vector<std::string> events = server.Events();
  // The server may have taken the upload before the cut and so see it twice. Only neighbouring
  // repeats are merged, so a repeat after "AFTER 2" would still fail.
  events.erase(std::unique(events.begin(), events.end()), events.end());
  EXPECT_THAT(events, ElementsAre("CUT 1", "AFTER 2"));
}

TEST_F(PReportTest, AFailedContentCheckIsReported) {
  Lua("equal(AppConfig.VerifyAssets(App.appFolder), false)");
  SendAll();
  TakeErrors();
  ASSERT_THAT(server.Events(), ElementsAre("VERIFY_ASSET_ERROR 1"));
  EXPECT_NE(server.Reports()[0].get_param_value("event_info"), "");
}

TEST_F(PReportTest, WithoutAHostNothingIsStoredSentOrWarnedOf) {
  // An empty list replaces the host from the constructor and turns reporting off, which must not
  // even create the cache folder.
  UseSettings(R"({"reportHosts": []})");
  Lua("PReport.Init() PReport.TrackEvent('A', 7, 'a', 'b') equal(AppConfig.VerifyAssets(App.appFolder), "
      "false)");
  Frames(3);
  TakeErrors();
  EXPECT_FALSE(FolderExists(scratch / kCache));
  EXPECT_THAT(TakeLog(LogLevel::Warning), IsEmpty());
  EXPECT_THAT(TakeLog(LogLevel::Info), testing::Contains(HasSubstr("event report is off")));
  EXPECT_THAT(server.Reports(), IsEmpty());
}

TEST_F(PReportTest, TheVersionFileWinsOverTheSettingsWhenItNamesAVersion) {
  // An empty file, a list and a version that is a number each fall back to the version of the
  // settings.
  for (const char* broken : {"", "[]", R"({"version": 2})"}) {
    scratch.Write("app/ver.txt", broken);
    EXPECT_EQ(PReport::GetClientVer(), "3.0.1");
  }
  // The file is read again on a later call, so the earlier fallback does not stick.
  scratch.Write("app/ver.txt", R"({"version": "1.2.3"})");
  Lua("equal(PReport.GetClientVer(), '1.2.3')");
}

}  // namespace
}  // namespace quarn
