/*
 * Starts the development server as a child process and talks to it over HTTP on the loopback
 * address. One test reads files with and without byte ranges and tries to leave the content
 * folder; the other posts reports with a good and a bad signature. Each has a server of its own,
 * whose port is taken from the started process.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include "tests/support/child_process.h"

namespace quarn {
namespace {

TEST(WebServerTest, OffersTheFolderWithRangesAndNothingOutsideIt) {
  const ScratchFolder scratch;
  scratch.Write("content/61.ab", "0123456789");
  scratch.Write("content/empty.bytes", "");
  scratch.Write("secret", "secret");
  const DevServer server("--content " + scratch / "content");
  httplib::Client client("127.0.0.1", std::stoi(server.httpPort));

  // The file has ten bytes, at 0 to 9: "7-" gives the last three, "8-99" is cut at 9, "-1" counts
  // from the end, and "10-" starts past the last byte, hence 416. The last path is "../secret"
  // with its dots and slash percent-encoded.
  const std::tuple<const char*, const char*, int, const char*> cases[] = {{"/61.ab", "", 200, "0123456789"},
                                                                          {"/61.ab", "bytes=7-", 206, "789"},
                                                                          {"/61.ab", "bytes=8-99", 206, "89"},
                                                                          {"/61.ab", "bytes=-1", 206, "9"},
                                                                          {"/61.ab", "bytes=10-", 416, ""},
                                                                          {"/empty.bytes", "", 200, ""},
                                                                          {"/62.ab", "", 404, ""},
                                                                          {"/../secret", "", 404, ""},
                                                                          {"/%2e%2e%2fsecret", "", 404, ""}};
  for (const auto& [path, range, status, body] : cases) {
    // An empty range stands for a request with no Range header.
    const httplib::Result answer = *range ? client.Get(path, {{"Range", range}}) : client.Get(path);
    // A result is false if no answer came, and must not be dereferenced then.
    ASSERT_TRUE(answer) << path << range;
    EXPECT_EQ(std::pair(answer->status, answer->body), std::pair(status, std::string(body))) << path << range;
  }
}

TEST(WebServerTest, AcceptsOnlySignedReports) {
  const ScratchFolder scratch;
  scratch.Write("settings.json", R"({"reportKey": "mess"})");
  const DevServer server("--game " + scratch / "");
  httplib::Client client("127.0.0.1", std::stoi(server.httpPort));
  const auto post = [&](const std::string& id) {
    // The well-known MD5 of "message digest".
    const std::string form = "event_sn=digest&event_id=" + id + "&sig=f96b697d7cb7938d525a2f31aaf161d0";
    return client.Post("/api/stat/prelogin", form, "application/x-www-form-urlencoded")->status;
  };
  EXPECT_EQ(post("forged"), 403);
  // Decoded, the id is "age " with a space, so key, id and sn join to "mess" + "age " + "digest",
  // the text whose MD5 is sent. With "forged" the same signature no longer fits.
  EXPECT_EQ(post("age%20"), 200);
  EXPECT_EQ(server.process.WaitFor("event age"), "  digest");
}

}  // namespace
}  // namespace quarn
