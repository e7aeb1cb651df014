/*
 * Talks to the game's Lua console over a real local connection, with a `WirePeer` in the role of
 * the tool and, in the last two tests, with the `quarn-console` program itself. The fixture starts
 * the listener and learns its port from the log. A tool first connects and greets, and the game
 * adopts it while frames run, so a test has to let frames pass before it can expect output.
 * Sending and receiving then go through framed messages of a type and a text.
 */
#include <future>

#include "src/devtools/vlua_break_point.h"
#include "tests/support/engine_test.h"
#include "tests/support/programs.h"
#include "tests/support/wire_peer.h"

namespace quarn {
namespace {

// The type takes a whole word but the length only two bytes, so one message holds at most 65535
// bytes of text.
std::string Message(int type, const std::string& text) {
  return Word(type) + Word(text.size()).substr(0, 2) + text;
}

class Console : public EngineTest {
 protected:
  Console() {
    // Port 0 lets the system pick a free one, so that tests running side by side do not collide.
    // The log line with the address is where the chosen number can be read.
    VluaBreakPoint::port = 0;
    Lua("VluaBreakPoint.instance:StartDebug() VluaBreakPoint.instance:StartDebug()");
    for (const std::string& line : TakeLog(LogLevel::Info)) {
      if (line.starts_with("127.0.0.1:")) port = std::stoi(line.substr(line.find(':') + 1));
    }
  }

  WirePeer Knock() const {
    WirePeer tool = WirePeer::ConnectedTo(port);
    tool.SendHello();
    return tool;
  }

  // Output printed before the adoption does not reach the tool, so a test that expects a message
  // has to wait for this log line.
  void WaitForAdoption() {
    RunUntil([&] {
      return std::ranges::count(TakeLog(LogLevel::Info), "==============Debugger Connected==============") >
             0;
    });
  }

  WirePeer Attach() {
    WirePeer tool = Knock();
    WaitForAdoption();
    return tool;
  }

  int port = 0;
};

TEST_F(Console, SendsOutputAndRunsLuaText) {
  Lua("print('unheard')");
  WirePeer tool = Attach();
  Lua("print('x', 1) VluaBreakPoint.Write(5, 'own') VluaBreakPoint.instance.msgIn = function(p) last = p "
      "end");
  // The first frame received is not `unheard`, which was printed before a tool was attached.
  EXPECT_EQ(tool.ReceiveFrame(), Message(301, "x\t1"));
  EXPECT_EQ(tool.ReceiveFrame(), Message(5, "own"));

  // The first two snippets record the frame they run in, and the second number must be larger: a
  // frame runs one snippet. Type 99 carries Lua text, while the message of type 12 goes to
  // `msgIn`.
  for (const char* code :
       {"first = Time.frameCount", "second = Time.frameCount", "error('boom')", "= =", "print()"}) {
    tool.SendFrame(Message(99, code));
  }
  tool.SendFrame(Message(12, "for the scripts"));
  RunUntil("last");
  Lua("assert(second > first) equal({last.Type, last:ReadString()}, {12, 'for the scripts'})");
  EXPECT_THAT(tool.ReceiveFrame(), HasSubstr("boom"));
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("boom")));
  EXPECT_THAT(tool.ReceiveFrame(), HasSubstr("unexpected symbol"));
  EXPECT_EQ(tool.ReceiveFrame(), Message(301, ""));

  // With the two bytes of the accented letter the text passes the limit of 65535. A cut exactly
  // there would split the letter, so the first message ends at 65534 and the letter opens the
  // next.
  const std::string head(65534, 'x');
  VluaBreakPoint::Instance().LuaLog(head + "é!");
  EXPECT_TRUE(tool.ReceiveFrame() == Message(301, head));
  EXPECT_EQ(tool.ReceiveFrame(), Message(301, "é!"));
}

TEST_F(Console, ReadWaitsForAPacketOrForTheToolToLeave) {
  Lua("equal(VluaBreakPoint.Read(), nil)");
  WirePeer tool = Attach();
  // `Read` blocks the main thread, so the tool's side needs a thread of its own. It is declared
  // after `tool` and therefore joined before the connection goes away. Closing the connection is
  // what ends the second `Read`, with nil.
  const std::jthread debugger([&] {
    tool.ReceiveFrame();
    tool.SendFrame(Message(3, "step"));
    tool.ReceiveFrame();
    tool.Close();
  });
  Lua(R"(
    VluaBreakPoint.Write(1, "stopped")
    equal(VluaBreakPoint.Read():ReadString(), "step")
    VluaBreakPoint.Write(1, "stopped")
    equal(VluaBreakPoint.Read(), nil))");
}

TEST_F(Console, ASecondToolWaitsForTheFirstAndARestartDropsAll) {
  WirePeer first = Attach();
  WirePeer second = Knock();
  // Gives the game time to adopt the second tool too early, if it were going to.
  Frames(3);
  Lua("print('one')");
  EXPECT_EQ(first.ReceiveFrame(), Message(301, "one"));
  first.Close();
  WaitForAdoption();
  Lua("print('two')");
  EXPECT_EQ(second.ReceiveFrame(), Message(301, "two"));

  SingtonMng::Destroy();
  Frames();
  // A restart closes the waiting connections, removes the Lua hooks and stops listening, so a new
  // knock fails.
  EXPECT_TRUE(second.SeesClose());
  EXPECT_FALSE(LuaState::printHook || LuaState::errorHook);
  EXPECT_NE(ErrorOf([&] { Knock(); }), "");
}

TEST_F(Console, TheToolSaysWhereItKnockedAndWhatTheGameMustCall) {
  constexpr const char* kCall = "VluaBreakPoint.instance:StartDebug()";
  EXPECT_THAT(RunCommand("quarn-console --help").out, HasSubstr(kCall));

  const WirePeer deaf = WirePeer::Listener(AF_INET, -1);
  const ProgramResult result = RunCommand(fmt::format("quarn-console --port {} </dev/null", deaf.Port()));
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_THAT(result.err, HasSubstr(fmt::format("127.0.0.1:{}: ", deaf.Port())));
  EXPECT_THAT(result.err, HasSubstr(kCall));
}

TEST_F(Console, TheToolPrintsAllOutputOfPipedInput) {
  // The program needs the game to run frames before it gets an answer, so it runs on another
  // thread while this one keeps the frames going. The input ends at once, yet the tool must stay
  // until the `42` has arrived.
  auto run = std::async(std::launch::async, [&] {
    return RunCommand(
        fmt::format("printf 'x = 6\\nprint(x * 7)' | timeout 60 quarn-console --port {}", port));
  });
  RunUntil([&] { return run.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
  const ProgramResult result = run.get();
  EXPECT_EQ(result.out, "42\n");
  EXPECT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace
}  // namespace quarn
