/*
 * Measures the checking and fetching of a 256 MiB bundle against the programs md5sum and curl, and
 * the comparing of two generated manifests at two sizes. The large cases each write their own
 * scratch content first, and only then start to watch the peak memory. Both download cases go
 * through one template, so they differ only in the callable that fetches the file. That shared
 * loop also deletes the result after each iteration, outside the measured time.
 */
#include <fmt/core.h>
#include <sys/resource.h>

#include <filesystem>
#include <thread>

#include "benchmarks/support/speed_target.h"
#include "engine/assets/archive.h"
#include "engine/base/files.h"
#include "engine/scene/scene_object.h"
#include "src/content/app_config.h"
#include "src/content/http_break_point_loader.h"
#include "src/core/hasher.h"
#include "tests/support/child_process.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

constexpr int kLargeMebibytes = 256;

/// A folder with one large bundle and a manifest that lists it.
class LargeContent {
 public:
  // The sum is taken over the same chunks as they are written, so the manifest matches the file
  // without reading it back.
  LargeContent() {
    const std::string mebibyte(1 << 20, 'q');
    Hasher hasher(Hasher::Algorithm::Md5);
    File file(path, File::Mode::Overwrite);
    for (int i = 0; i < kLargeMebibytes; ++i) {
      file.Write(mebibyte);
      hasher.Add(mebibyte);
    }
    // Doubled braces are how fmt writes a single one; the lone pair takes the sum.
    const auto manifest = std::make_shared<const std::string>(fmt::format(
        R"({{"type": "AppConfig", "depends": {{"abs": ["61.ab"], "md5": ["{}"], "sizes": [0], "info": [[[0]]]}}}})",
        hasher.Finish()));
    folder.Write("617070636f6e666967.ab", WriteArchive({{"appconfig.json", manifest}}));
  }

  const ScratchFolder folder;
  // Must stay below `folder`: members are initialized in the order of declaration, and this one
  // reads it.
  const std::string path = folder / "61.ab";
};

/// Counts by how many whole 16 MiB the process's peak memory grows in one scope, into the counter "growth".
class MemoryGrowth {
 public:
  explicit MemoryGrowth(benchmark::State& state) : state(state) {
    // Has the kernel forget the peaks of earlier benchmarks.
    AppendToFile("/proc/self/clear_refs", "5");
    // Read after the reset, or an earlier, higher peak would hide the growth.
    start = PeakKibibytes();
  }
  // The division drops the remainder: a growth of 40 MiB gives 40960 / 16384 = 2, and anything
  // below 16 MiB gives 0.
  ~MemoryGrowth() { state.counters["growth"] = static_cast<int>((PeakKibibytes() - start) / (16 * 1024)); }

 private:
  static long PeakKibibytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports this in KiB.
    return usage.ru_maxrss;
  }

  benchmark::State& state;
  long start = 0;
};

void Run(benchmark::State& state, const std::string& command) {
  // Without this, a program that fails at once would count as a very fast yardstick.
  if (RunCommand(command).exitCode != 0) state.SkipWithError("the yardstick failed");
}

void Md5sumProgram(benchmark::State& state) {
  const LargeContent content;
  for (auto _ : state) Run(state, "md5sum " + content.path);
}

void VerifyAssets(benchmark::State& state) {
  const BenchEngine engine;
  const LargeContent content;
  // Declared after the content, so that writing 256 MiB is over before the first reading, and
  // destroyed before it.
  const MemoryGrowth growth(state);
  for (auto _ : state) {
    if (!AppConfig::VerifyAssets(content.folder / "")) state.SkipWithError("the content did not pass");
  }
}

/// Times `download(url, target)` against the dev server.
template <class Download>
void TimeDownloads(benchmark::State& state, Download download) {
  const LargeContent content;
  const DevServer server("--content " + content.folder / "");
  const std::string target = content.folder / "downloaded";
  const MemoryGrowth growth(state);
  for (auto _ : state) {
    download(fmt::format("http://127.0.0.1:{}/61.ab", server.httpPort), target);
    state.PauseTiming();
    // `remove` returns false if there was no file, which exposes a download that wrote nothing. It
    // also makes each iteration start without a target.
    if (!std::filesystem::remove(target)) state.SkipWithError("the download failed");
    state.ResumeTiming();
  }
}

void CurlProgram(benchmark::State& state) {
  TimeDownloads(state, [&](const std::string& url, const std::string& target) {
    // With -f, an HTTP error gives a failing exit code, which `Run` reports.
    Run(state, fmt::format("curl -sf --noproxy '*' -o {} {}", target, url));
  });
}

void ResumableDownload(benchmark::State& state) {
  BenchEngine engine;
  auto& loader = SceneObject::New("loader").AddComponent<HTTPBreakPointLoader>();
  bool hasEnded = false;
  // Failure sets the flag too; otherwise the loop below would wait forever.
  loader.suc = loader.err = [&] { hasEnded = true; };
  TimeDownloads(state, [&](const std::string& url, const std::string& target) {
    loader.url = url;
    loader.to = target;
    loader.Init();
    loader.BeginLoad();
    // The exchange clears the flag as it reads it, ready for the next iteration. No engine frames
    // run here, so `Update` is called by hand.
    while (!std::exchange(hasEnded, false)) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      loader.Update();
    }
  });
}

AppConfig& ManifestOf(int64_t count, int changeEvery) {
  auto& manifest = Create<AppConfig>();
  AppConfigABDepends& lists = *manifest.depends;
  for (int i = 0; i < count; ++i) {
    lists.luas.push_back(fmt::format("{:024x}.bytes", i));
    // Against 20, a manifest made with 10 differs in every tenth file: at 0 and 20 the sums are 10
    // and 20, at 10 they are 10 and 0, and at 5 both are 0. Of 2,000 files, 200 differ.
    lists.luaMd5s.push_back(fmt::format("{:032x}", i % changeEvery == 0 ? changeEvery : 0));
    lists.luaSizes.push_back(i);
  }
  return manifest;
}

void CompareManifests(benchmark::State& state) {
  const BenchEngine engine;
  const AppConfig& installed = ManifestOf(state.range(0), 10);
  const AppConfig& newer = ManifestOf(state.range(0), 20);
  for (auto _ : state) benchmark::DoNotOptimize(installed.Compare(newer));
}

void LongRuns(benchmark::internal::Benchmark* benchmark) {
  benchmark->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
}

BENCHMARK(Md5sumProgram)->Apply(LongRuns);
BENCHMARK(VerifyAssets)->Apply(LongRuns);
BENCHMARK(CurlProgram)->Apply(LongRuns);
BENCHMARK(ResumableDownload)->Apply(LongRuns);
BENCHMARK(CompareManifests)->Arg(2000)->Arg(20000);

const SpeedTarget kVerify("VerifyAssets over 256 MiB against md5sum", "VerifyAssets", "Md5sumProgram", 1.2);
const SpeedTarget kVerifyMemory("Memory growth in VerifyAssets, in 16 MiB", "VerifyAssets", "growth");
const SpeedTarget kDownload("A resumable download of 256 MiB against curl", "ResumableDownload",
                            "CurlProgram", 1.5);
const SpeedTarget kDownloadMemory("Memory growth in that download, in 16 MiB", "ResumableDownload", "growth");
// Ten times the files take about 10 times as long if the work is linear, and 100 times if it is
// quadratic.
const SpeedTarget kCompare("Comparing manifests of 20,000 files against 2,000", "CompareManifests/20000",
                           "CompareManifests/2000", 15);

}  // namespace
}  // namespace quarn
