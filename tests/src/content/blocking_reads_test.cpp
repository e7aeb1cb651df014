/*
 * Exercises reads that block the caller, from local files, URLs, pictures and bundles, along with
 * hex names and a scrambling routine. Calls are made from Lua or straight from C++, and several
 * tests then take the logged errors and compare them, so that a missing or surplus message counts
 * as a failure. Files lie in a scratch folder, and responses come from servers that run inside the
 * test.
 */
#include <latch>

#include "engine/assets/archive.h"
#include "engine/assets/asset.h"
#include "engine/base/scoped.h"
#include "engine/web/http_transfer.h"
#include "src/content/loader.h"
#include "tests/support/http_server.h"
#include "tests/support/pixel_test.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

class BlockingReadsTest : public EngineTest {};

TEST_F(BlockingReadsTest, NamesAreHexAndScramblingIsARepeatingXor) {
  // Encoding writes code points: the tab gives 09, and the bytes 228 184 173, which are U+4E2D,
  // give 4e2d. Scrambling abc computes 61^20, 62^01 and 63^20 in hex, which is AcC. A ByteArray
  // changes in place, while a string comes back as base64, here QWND.
  Lua(R"(
    equal({QuarnALG.EncodeHexString("a.b"), QuarnALG.EncodeHexString("\t\228\184\173")}, {"612e62", "094e2d"})
    equal(QuarnALG.DecodeHexString("612E62e9"), "a.b\195\169")
    for _, bad in ipairs({"612", "6g", "-1"}) do fails("hexadecimal", function() QuarnALG.DecodeHexString(bad) end) end

    local bytes = ByteArray("abc")
    CustomCryptograph.Encrypt(bytes, " \1")
    equal(tostring(bytes), "AcC")
    equal({CustomCryptograph.Encrypt("abc", " \1"), CustomCryptograph.Decrypt("QWND", " \1")}, {"QWND", "abc"})
    fails("key is empty", function() CustomCryptograph.Encrypt(bytes, "") end))");
}

TEST_F(BlockingReadsTest, FilesAndUrlsAreReadAndFailuresReported) {
  HttpServer server;
  std::latch testOver(1);
  // Lets the stalled handler return however the test is left, as its thread would otherwise wait
  // forever.
  const ScopeExit release([&] { testOver.count_down(); });
  server.Get("/text", [](auto&, auto& response) { response.set_content("served", "text/plain"); });
  server.Get("/escape", [](auto&, auto& response) { response.set_redirect("file:///etc/passwd"); });
  server.Get("/stall", [&](auto&, auto&) { testOver.wait(); });
  Lua("url = '" + server.Start() + "'");
  scratch.Write("data/f", "local");

  // A missing local file gives nil as text but raises an error as bytes, and neither is logged.
  // The redirect to a local file must not be followed; like the missing page, it gives nil and one
  // logged error.
  Lua(R"(
    local file = App.dataFolder .. "/f"
    equal({Loader.BlockLoadText(file), Loader.BlockLoadText("file://" .. file)}, {"local", "local"})
    equal(tostring(Loader.BlockLoadBytes(url .. "/text")), "served")
    equal(Loader.BlockLoadText(file .. "x"), nil)
    fails("cannot open", function() Loader.BlockLoadBytes(file .. "x") end)
    equal({Loader.BlockLoadText(url .. "/missing"), Loader.BlockLoadText(url .. "/escape")}, {}))");
  // Shortened only now, so that the requests above keep the default and the stall is noticed after
  // a tenth of a second.
  HttpRequest::defaultStallTimeout = std::chrono::milliseconds(100);
  Lua("equal(Loader.BlockLoadBytes(url .. '/stall'), nil)");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("404"), HasSubstr("file"), HasSubstr("stalled")));
}

TEST_F(BlockingReadsTest, OnlyAnUnreadablePictureIsLogged) {
  scratch.Write("data/good", PngOf(2, {kWhite, kBlack}));
  scratch.Write("data/bad", "no picture");
  // A missing picture is nil without a message, while an unreadable one yields a texture 1 wide
  // and one error.
  Lua(R"(
    local folder, load = App.dataFolder, Loader.BlockLoadTexture
    equal({load(folder .. "/good").width, load("file://" .. folder .. "/good").width}, {2, 2})
    equal({load(folder .. "/none"), load("file://" .. folder .. "/none")}, {})
    equal(load(folder .. "/bad").width, 1))");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("/bad")));
}

TEST_F(BlockingReadsTest, AnUntrustedCertificateIsRefused) {
  const std::string pem = scratch / "self-signed.pem";
  // The key is left unencrypted and shares a file with the certificate, so the server can load
  // both without a password.
  ASSERT_EQ(RunCommand(fmt::format("openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes "
                                   "-subj /CN=127.0.0.1 -keyout {0} -out {0}",
                                   pem))
                .exitCode,
            0);
  httplib::SSLServer server(pem.c_str(), pem.c_str());
  const int port = server.bind_to_any_port("127.0.0.1");
  const std::jthread listener([&] { server.listen_after_bind(); });
  // Stopping a server that does not run yet has no effect, and the listener thread, which is
  // joined on leaving, would then never end.
  RunUntil([&] { return server.is_running(); });
  EXPECT_EQ(Loader::BlockLoadText(fmt::format("https://127.0.0.1:{}/", port)), std::nullopt);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("certificate")));
  server.stop();
}

TEST_F(BlockingReadsTest, ADownloadedBundleWinsUnlessItDoesNotOpen) {
  const auto bundle = [](const char* text) {
    return WriteArchive({{"a.txt", std::make_shared<const std::string>(text)}});
  };
  const auto load = [] { return *Ref(Loader::BlockLoadAsset<TextAsset>("a"))->bytes; };
  EXPECT_EQ(Loader::BlockLoadAsset<TextAsset>("a"), nullptr);
  // The path holds the hex of android and of a. The second load meets the damaged file, so the
  // downloaded copy is opened afresh and the packaged one takes over.
  scratch.Write("app/616e64726f6964/61.ab", bundle("packaged"));
  scratch.Write("data/616e64726f6964/61.ab", bundle("downloaded"));
  EXPECT_EQ(load(), "downloaded");
  scratch.Write("data/616e64726f6964/61.ab", "garbage");
  EXPECT_EQ(load(), "packaged");
}

}  // namespace
}  // namespace quarn
