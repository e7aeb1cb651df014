/*
 * Tests downloads against a local server that fails on request: it cuts bodies short, stalls,
 * ignores ranges or answers with error pages. HttpTest starts the server and gives Lua callbacks
 * that append to the table heard, so a test issues a request, runs frames until an outcome
 * appears, and compares what was heard, requested and logged. ResumableTest adds a component that
 * keeps a partial file beside its target and continues it with range requests. Handlers run on the
 * server's threads, so what they change is guarded by a mutex or atomic.
 */
#include <atomic>
#include <filesystem>
#include <future>

#include "engine/base/files.h"
#include "engine/scene/input.h"
#include "engine/scene/time.h"
#include "src/core/sington_mng.h"
#include "tests/support/engine_test.h"
#include "tests/support/http_server.h"
#include "tests/support/packed_game.h"

namespace quarn {
namespace {

using httplib::Request;
using httplib::Response;
using testing::Each;
using testing::EndsWith;
using testing::SizeIs;
using testing::StartsWith;

/// A server whose first path segment says how it misbehaves.
class HttpTest : public EngineTest {
 protected:
  static constexpr size_t kCutAt = 40'000;

  HttpTest() {
    // Ends at exactly 100,000 bytes: 38,890 digits for 0 to 9999, then 12,222 numbers of five
    // digits. The digits keep changing, so a piece written at a wrong offset shows.
    for (int i = 0; content.size() < 100'000; ++i) content += std::to_string(i);
    const auto echo = [](const Request& request, Response& response) {
      response.body = fmt::format("{} {} {} {}", request.method, request.path,
                                  request.get_header_value("Content-Type"), request.body);
    };
    // Registered before the general pattern, which matches these paths too; the first match wins.
    server.Get("/echo.*", echo).Post("/echo.*", echo);
    server.Get(R"(/(\w+)/?.*)",
               [this](const Request& request, Response& response) { Serve(request, response); });
    Lua(fmt::format("base, folder = '{}', '{}'", server.Start(), scratch / "data"));
    // Port 1 is expected to have no listener, so connections to it are refused. The timeout is in
    // milliseconds and so long that it does not interfere with tests that set none.
    Lua(R"(
      refusing = "http://127.0.0.1:1"
      HTTPLoader.timeout = 1e9
      heard = {}
      function ok(result) table.insert(heard, result or "ok") end
      function failed() table.insert(heard, "failed") end
    )");
  }

  // Stalled handlers must return before the server is torn down, as its threads could not end
  // otherwise.
  ~HttpTest() override { unblock.set_value(); }

  std::vector<std::string> TakeRanges() {
    const std::lock_guard lock(mutex);
    return std::exchange(ranges, {});
  }

  std::string content;
  std::atomic<int> stalled = 0;

 private:
  void Serve(const Request& request, Response& response) {
    const std::string way = request.matches[1];
    const bool hasRange = !request.ranges.empty();
    {
      const std::lock_guard lock(mutex);
      ranges.push_back(request.get_header_value("Range"));
    }
    // The library applies the request's ranges to the body after the handler returns, so changing
    // them here changes the reply: once cleared, it is the whole body, and once moved, it starts
    // at byte 7.
    auto& wanted = const_cast<httplib::Ranges&>(request.ranges);
    if (way == "404" || way == "500") {
      wanted.clear();
      response.status = std::stoi(way);
      response.body = "an error page";
      return;
    }
    if (way == "silent") Stall();
    if (way == "ignoring") wanted.clear();
    if (way == "elsewhere" && hasRange) wanted[0].first = 7;
    response.set_content_provider(content.size(), "text/plain",
                                  [=, this](size_t at, size_t length, auto& sink) {
                                    // Only a request without a range is cut or stalled, so that a
                                    // resumed download can finish.
                                    if (hasRange || (way != "cut" && way != "stalling"))
                                      return sink.write(&content[at], length);
                                    sink.write(content.data(), kCutAt);
                                    if (way == "stalling") Stall();
                                    return false;
                                  });
  }

  void Stall() {
    // Counted before the wait, so that a test can tell that its request has reached the server.
    ++stalled;
    std::shared_future(unblocked).wait();
  }

  std::mutex mutex;
  std::vector<std::string> ranges;
  std::promise<void> unblock;
  std::shared_future<void> unblocked = unblock.get_future();
  // Declared last and so destroyed first, while the members that its handlers use still exist.
  HttpServer server;
};

TEST_F(HttpTest, RequestsCarryTheirPathAndBody) {
  // Host and path are joined by a single slash, whichever of them brings it. Without a form or
  // JSON the call is a GET, whose empty type and body leave two trailing spaces.
  const std::pair<const char*, const char*> cases[] = {
      {"LoadString({base .. '/'}, '/echo', nil", "GET /echo  "},
      {"LoadString({base .. '/echo/'}, nil, nil", "GET /echo/  "},
      {"LoadString({base}, 'echo', form",
       "POST /echo application/x-www-form-urlencoded a%26b=%E4%B8%AD%20%2B&n=-7"},
      {"LoadStringWithJson({base}, '/echo', '[1]'", "POST /echo Application/json [1]"},
      {"LoadStringWithJson({base .. '/'}, 'echo', nil", "GET /echo  "},
  };
  Lua("form = WebForm() form:AddField('a&b', '中 +') form:AddField('n', -7)");
  for (const auto& [call, echo] : cases) {
    // No callback may run inside the call itself, hence the check for an empty table right after
    // it.
    Lua(fmt::format("heard = {{}} HTTPLoader.{}, ok, failed) equal(heard, {{}})", call));
    RunUntil("heard[1]");
    EXPECT_EQ(Eval<std::string>("heard[1]"), echo);
  }
}

TEST_F(HttpTest, EachHostGetsItsAttemptsAndOnlyTheOutcomeIsHeard) {
  Lua("HTTPLoader.LoadBytes({refusing, base .. '/404', base .. '/500', base .. '/cut', base .. '/good'}, "
      "'f', ok, failed)");
  RunUntil("heard[1]");
  EXPECT_EQ(Eval<std::string>("tostring(heard[1])"), content);
  const std::vector<std::string> warnings = TakeLog(LogLevel::Warning);
  // Four hosts fail three attempts each before the fifth succeeds, and the third warning still
  // belongs to the first host.
  ASSERT_THAT(warnings, SizeIs(12));
  EXPECT_THAT(warnings[2], EndsWith(" | http://127.0.0.1:1/f"));

  // Without hosts the failure is reported inside the call. retryCount is the number of attempts
  // per host: at 1, two hosts give two warnings.
  Lua(R"(
    heard = {}
    HTTPLoader.LoadBytes({}, "f", ok, failed) HTTPLoader.LoadBytes(nil, "f", ok, failed)
    equal(heard, {"failed", "failed"})
    HTTPLoader.retryCount = 1
    HTTPLoader.LoadBytes({refusing, refusing}, "f", ok, failed)
  )");
  RunUntil("heard[3] == 'failed'");
  EXPECT_THAT(TakeLog(LogLevel::Warning), SizeIs(2));
}

TEST_F(HttpTest, ASilentHostIsGivenUpAfterItsBudgetOfGameTime) {
  Lua("HTTPLoader.timeout = 8000 HTTPLoader.LoadBytes({base .. '/silent', base .. '/silent'}, nil, ok, "
      "failed)");
  // Two hosts at 8 seconds each make 16. The budget covers a host and not an attempt, or three
  // attempts apiece would take 48.
  RunFor(15.9f);
  Lua("equal(heard, {})");
  RunFor(0.2f);
  Lua("equal(heard, {'failed'})");
}

TEST_F(HttpTest, DownloadToReplacesItsTargetOnlyWithAWholeFile) {
  scratch.Write("data/old", "old");
  // The second target needs its folder created, and the third is itself a folder, so it fails
  // although the body arrives whole. They may finish in any order, hence the sort below.
  Lua(R"(
    HTTPLoader.DownloadTo({base}, "cut", folder .. "/old", ok, failed)
    HTTPLoader.DownloadTo({base}, "good", folder .. "/new/file", ok, failed)
    HTTPLoader.DownloadTo({base}, "good", folder, ok, failed)
  )");
  RunUntil("#heard == 3");
  Lua("table.sort(heard) equal(heard, {'failed', 'failed', 'ok'})");
  EXPECT_EQ(ReadFile(scratch / "data/old"), "old");
  EXPECT_EQ(ReadFile(scratch / "data/new/file"), content);
  EXPECT_THAT(TakeLog(LogLevel::Warning), testing::Contains(EndsWith("/good")));
}

TEST_F(HttpTest, ARestartEndsRequestsAndDownloadedBundlesWithoutAWord) {
  PackGame({{"assets/a.txt", "from afar"}}, scratch / "data", "--update");
  Lua("HTTPLoader.LoadAssetBundle({'file://' .. folder}, '61.ab', function(b) text = b:LoadAsset('a', nil) "
      "end, failed)");
  RunUntil("text");
  Lua("equal(text.text, 'from afar') HTTPLoader.LoadBytes({base}, 'silent', ok, failed)");
  // The restart has to meet a request in flight, so this waits until the server holds it.
  RunUntil([&] { return stalled == 1; });

  const auto threads = [] {
    // Linux lists one entry here for each thread of the process. The count must fall while the
    // server still withholds its reply, so the transfer may not wait for it.
    return std::distance(std::filesystem::directory_iterator("/proc/self/task"), {});
  };
  const auto busy = threads();
  SingtonMng::Destroy();
  RunUntil([&] { return threads() < busy; });
  Lua("equal(heard, {}) assert(not IsAlive(text))");
}

class ResumableTest : public HttpTest {
 protected:
  /// Sets a downloader up, with `partial` left by an earlier run.
  void Prepare(const std::string& way, const std::string& partial = "") {
    std::filesystem::remove_all(scratch / "data/in");
    if (!partial.empty()) scratch.Write("data/in/file.tmp", partial);
    Lua(fmt::format("url = base .. '/{}'", way));
    Lua(R"(
      heard, retryTimes = {}, {}
      loader = SceneObject("loader"):AddComponent(HTTPBreakPointLoader)
      loader.url, loader.to, loader.suc, loader.err = url, folder .. "/in/file", ok, failed
      loader.progress = function(now) fraction = now end
      loader.retryEvent = function(n, limit) table.insert(heard, n .. "/" .. limit) retryTimes[n] = Time.time end
      loader:Init()
    )");
    // Init has already asked the server for the size, so the range recorded for that request is
    // dropped.
    TakeRanges();
  }

  void ExpectWholeFile(const std::vector<std::string>& heard) {
    RunUntil("heard[#heard] == 'ok' or heard[#heard] == 'failed'");
    // Gives a surplus callback time to show up.
    Frames(2);
    EXPECT_EQ(Eval<std::vector<std::string>>("heard"), heard);
    EXPECT_TRUE(ReadFile(scratch / "data/in/file") == content);
    EXPECT_THAT(ListFiles(scratch / "data/in"), ElementsAre("file"));
  }
};

TEST_F(ResumableTest, ABodyThatIsCutShortOrStallsIsResumed) {
  for (const char* way : {"cut", "stalling"}) {
    Prepare(way);
    Lua("assert(not loader:CheckFinish()) loader:BeginLoad()");
    ExpectWholeFile({"1/5", "ok"});
    // The first attempt stores 40,000 bytes before it fails, and the second asks for the rest.
    EXPECT_THAT(TakeRanges(), ElementsAre("", "bytes=40000-"));
    EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("下载出错：")));
  }
}

TEST_F(ResumableTest, APartialFileThatCannotBeContinuedStartsOver) {
  // The server sends the whole body, or one from byte 7 instead of 11, or the partial file is
  // already as long as the content or longer. None of these counts as a failed attempt, so no
  // retry is heard.
  const std::pair<const char*, std::string> cases[] = {{"ignoring", "wrong bytes"},
                                                       {"elsewhere", "wrong bytes"},
                                                       {"good", content + "too long"},
                                                       {"good", content}};
  for (const auto& [way, partial] : cases) {
    SCOPED_TRACE(way);
    Prepare(way, partial);
    Lua("loader:BeginLoad()");
    ExpectWholeFile({"ok"});
  }
}

TEST_F(ResumableTest, CheckFinishTakesAPartialFileThatIsWhole) {
  Prepare("good", content);
  Lua("assert(loader:CheckFinish())");
  EXPECT_TRUE(ReadFile(scratch / "data/in/file") == content);
}

TEST_F(ResumableTest, TheRangeMayStartBeyond32Bits) {
  Prepare("500", "x");
  // Extends the file without writing 5,000,000,000 bytes, a length beyond 2^32 = 4,294,967,296.
  // The 500 reply gives no size, so the test sets one that is larger than the partial file.
  std::filesystem::resize_file(scratch / "data/in/file.tmp", 5'000'000'000);
  Lua("loader.totalSize = 6e9 loader:BeginLoad()");
  RunUntil("heard[1]");
  EXPECT_THAT(TakeRanges(), ElementsAre("bytes=5000000000-"));
  TakeErrors();
}

TEST_F(ResumableTest, SixFailedAttemptsEndInOneErrorAndNoErrorPageIsKept) {
  Prepare("404");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("404")));
  Lua("equal(loader.totalSize, -1) loader:BeginLoad()");
  // One first attempt and five retries make six entries. The extra 2 seconds would reveal a
  // seventh, as the pauses last about one.
  RunUntil("heard[6]");
  RunFor(2);
  Lua(R"(
    equal(heard, {"1/5", "2/5", "3/5", "4/5", "5/5", "failed"})
    for n = 2, 5 do assert(retryTimes[n] - retryTimes[n - 1] > 0.99) end
  )");
  EXPECT_THAT(TakeErrors(), AllOf(SizeIs(6), Each(StartsWith("下载出错："))));
  EXPECT_EQ(ReadFile(scratch / "data/in/file.tmp"), "");
}

TEST_F(ResumableTest, AFolderThatCannotBeMadeIsAFailedAttempt) {
  Prepare("good");
  // Written after Prepare, which removes whatever lies at this path.
  scratch.Write("data/in", "a file in the way");
  Lua("loader:BeginLoad()");
  RunUntil("heard[1] == '1/5'");
  EXPECT_THAT(TakeErrors(), ElementsAre(StartsWith("下载出错：")));
}

TEST_F(ResumableTest, AnInterruptedAttemptIsRetriedEvenIfThePauseIsInterruptedToo) {
  const Callback<void()> interruptions[] = {
      [&] { Lua("loader.enabled = false loader.enabled = true"); },
      [] { Input::Post({.kind = InputEvent::Kind::Key, .key = Key::F12}); }};
  for (const auto& interrupt : interruptions) {
    Prepare("stalling");
    Lua("fraction = 0 loader:BeginLoad()");
    // 40,000 of 100,000 bytes have arrived, which is a progress of 0.4, and the server holds back
    // the rest.
    RunUntil("loader.curSize == 40000 and math.abs(fraction - 0.4) < 0.001");
    interrupt();
    RunUntil("heard[1]");
    // This falls into the pause before the retry, which must still take place and must not be
    // counted as a second failure.
    Lua("loader.object:SetActive(false) loader.object:SetActive(true)");
    ExpectWholeFile({"1/5", "ok"});
  }
}

TEST_F(ResumableTest, DestroyingItEndsTheTransferAndKeepsThePartialFile) {
  Prepare("stalling");
  Lua("loader:BeginLoad()");
  RunUntil("loader.curSize == 40000");
  Lua("SceneObject.Destroy(loader.object)");
  // Longer than the pause between attempts, so a retry that outlived the component would be heard.
  RunFor(2);
  Lua("equal(heard, {})");
  EXPECT_TRUE(ReadFile(scratch / "data/in/file.tmp") == content.substr(0, kCutAt));
}

}  // namespace
}  // namespace quarn
