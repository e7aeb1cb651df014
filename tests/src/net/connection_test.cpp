/*
 * Plays the server against the engine's network client over real sockets: a WirePeer accepts,
 * sends and resets, while the test's Lua calls net:Connect, net:Send and net:Close. What the
 * client reports comes back through two script callbacks into the Lua table `seen`, which
 * ExpectSeen compares and empties. Events reach the script while frames run, so a test acts on the
 * peer first and then runs frames. HangingLookups swaps the shared resolver to hold name lookups
 * still, which lets a test replace, close or quit a connection in the middle of one.
 */
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <random>
#include <thread>

#include "engine/assets/settings.h"
#include "engine/base/files.h"
#include "engine/base/scoped.h"
#include "engine/scene/frame_loop.h"
#include "src/net/kesh_net.h"
#include "tests/support/engine_test.h"
#include "tests/support/programs.h"
#include "tests/support/wire_peer.h"

namespace quarn {
namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::Not;

/// Makes the lookups of names that end in "hanging.test" hang until released; then the name stands for
/// 127.0.0.1. A lookup gives up by itself after a while, so that code which waits for it fails a test instead
/// of hanging it.
class HangingLookups {
 public:
  /// Waits until the lookups of earlier tests have returned, since they count against the bound.
  HangingLookups() {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (NameLookup::UnderWay() > 0) {
      if (std::chrono::steady_clock::now() > deadline) throw Error("earlier lookups still run");
      std::this_thread::yield();
    }
  }

  // Opens the gate while the members still exist, so a test that fails early frees its lookups
  // too. After an explicit Release this finds the gate open with nothing hanging and returns at
  // once.
  ~HangingLookups() { Release(); }

  /// Waits until `count` lookups hang.
  void AwaitHanging(int count) const {
    std::unique_lock lock(gate->mutex);
    if (!gate->changed.wait_for(lock, kPatience, [&] { return gate->hanging >= count; })) {
      throw Error("{} lookups hang, not {}", gate->hanging, count);
    }
  }

  int Hanging() const {
    const std::lock_guard lock(gate->mutex);
    return gate->hanging;
  }

  /// Lets the lookups go, and waits until they have returned.
  void Release() {
    std::unique_lock lock(gate->mutex);
    gate->isOpen = true;
    gate->changed.notify_all();
    gate->changed.wait_for(lock, kPatience, [&] { return gate->hanging == 0; });
  }

 private:
  static constexpr std::chrono::seconds kPatience{20};

  struct Gate {
    void Hang() {
      std::unique_lock lock(mutex);
      ++hanging;
      changed.notify_all();
      // The predicate lets a lookup that starts after Release pass straight through, since isOpen
      // stays true. Whether released or timed out, it lowers `hanging` and tells the waiters.
      changed.wait_for(lock, kPatience, [&] { return isOpen; });
      --hanging;
      changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    int hanging = 0;
    bool isOpen = false;
  };

  static NameLookup::Resolver HangingAt(std::shared_ptr<Gate> gate) {
    return [gate](const std::string& host, int port) {
      if (!host.ends_with("hanging.test")) return SocketAddress::Resolve(host, port);
      gate->Hang();
      return SocketAddress::Resolve("127.0.0.1", port);
    };
  }

  // The lookups hold the gate too, since they may outlive the test.
  const std::shared_ptr<Gate> gate = std::make_shared<Gate>();
  // Declared after `gate`, because members are initialised in order of declaration and the
  // resolver needs a gate that exists.
  const ScopedValue<NameLookup::Resolver> replaced{NameLookup::resolve, HangingAt(gate)};
};

/// The script notes events by name and packets by their bytes, in `seen`.
class Connection : public EngineTest {
 protected:
  // The event numbers 0, 1 and 2 become CONNECT, CONNECT_ERROR and CLOSE. `send` hands its packet
  // back so that a test can read its Size afterwards: 0 once it was taken, unchanged if it was
  // dropped.
  Connection() {
    Lua(R"(
      net, seen = KeshNet.instance, {}
      net.onNetEvent = function(event) table.insert(seen, ({[0] = "CONNECT", "CONNECT_ERROR", "CLOSE"})[event]) end
      net.onReceivePacketEvent = function(p) table.insert(seen, tostring(p:GetBytes())) end
      function send(text) local p = Packet(7) p:WriteBytes(text) p:Finish() net:Send(p) return p end)");
  }

  void Connect(const WirePeer& to, std::string_view hosts = "'127.0.0.1'", bool isEncode = false) {
    Lua(fmt::format("net:Connect({}, {}, {})", hosts, to.Port(), isEncode));
  }

  WirePeer Reach(bool isEncode = false) {
    Connect(listener, "'127.0.0.1'", isEncode);
    return listener.Accept();
  }

  WirePeer Establish() {
    WirePeer server = Reach();
    server.SendHello();
    ExpectSeen({"CONNECT"});
    return server;
  }

  // Waits for as many entries as expected, then runs three more frames so that a surplus event
  // would show up too. An empty list is satisfied at once, which makes it a check that nothing was
  // reported. `seen` is emptied for the next step.
  void ExpectSeen(const std::vector<std::string>& expected) {
    RunUntil(fmt::format("#seen >= {}", expected.size()).c_str());
    Frames(3);
    EXPECT_EQ(Eval<std::vector<std::string>>("seen"), expected);
    Lua("seen = {}");
  }

  /// Connects to the server that it gives through a host that refuses, so that the next host, whose lookup
  /// hangs, is looked up on a thread of the connection.
  WirePeer HangOnTheWorker(const HangingLookups& lookups) {
    WirePeer forsaken = WirePeer::Listener();
    Connect(forsaken, "{'127.0.0.2', 'hanging.test'}");
    lookups.AwaitHanging(1);
    return forsaken;
  }

  /// Lets the forsaken lookup answer: the connection that took its place goes on, and nobody calls at the
  /// address it found.
  void ExpectForsaken(HangingLookups& lookups, WirePeer& server, const WirePeer& found) {
    // The order matters: the frame sent after the release gives the late answer several frames in
    // which it could do harm before HasCaller looks.
    lookups.Release();
    server.SendFrame("after");
    ExpectSeen({"after"});
    EXPECT_FALSE(found.HasCaller());
  }

  void WaitForLog(const std::string& line) {
    RunUntil([&] { return std::ranges::count(TakeLog(LogLevel::Info), line) > 0; });
  }

  WirePeer listener = WirePeer::Listener();
};

TEST_F(Connection, ExchangesFramesOverBothFamilies) {
  for (const auto& [family, host] : {std::pair{AF_INET, "'localhost'"}, {AF_INET6, "'::1'"}}) {
    const WirePeer door = WirePeer::Listener(family);
    Connect(door, host);
    WirePeer server = door.Accept();
    server.SendHello();
    ExpectSeen({"CONNECT"});

    const std::string big(300'000, 'b');
    for (const std::string& body : {std::string("one"), std::string(), big}) server.SendFrame(body);
    ExpectSeen({"one", "", big});

    // Sending empties the packet, so the second Send of `p` puts nothing on the wire: the frame
    // after "ping" is already "pong".
    Lua("local p = send('ping') equal(p.Size, 0) net:Send(p) send('pong')");
    EXPECT_EQ(server.ReceiveFrame(), Word(7) + "ping");
    EXPECT_EQ(server.ReceiveFrame(), Word(7) + "pong");
    server.Close();
    ExpectSeen({"CLOSE"});
  }
}

TEST_F(Connection, DeliversThreePacketsAFrameAfterTheEvents) {
  WirePeer server = Establish();
  for (const char* body : {"1", "2", "3", "4", "5"}) server.SendFrame(body);
  // A frame's length counts its own four bytes, so 0 is impossible and makes the client hang up
  // with five packets waiting. The first engine frame hands out CLOSE and three packets, the one
  // after it the last two: 1 + 3 + 2 = 6 entries.
  server.Write(server.Enciphered(Word(0)));
  ASSERT_TRUE(server.SeesClose());
  // The socket is released only after the event has been queued.
  Frames();
  Lua("equal(seen, {'CLOSE', '1', '2', '3'})");
  Frames();
  Lua("equal(#seen, 6)");
}

// Two rounds on the same client show that the wait for the shake starts afresh with a new
// connection. The four-byte shake itself is not passed to the script, and a shake of three bytes
// gives CLOSE without CONNECT.
TEST_F(Connection, EachEncodedConnectionWaitsForItsShakeEvenByteByByte) {
  for (int round = 0; round < 2; ++round) {
    WirePeer server = Reach(true);
    server.Key(5);
    std::string bytes = Word(8) + Word(5) + server.Frame("1234");
    // Added in a statement of its own: the frames use up the keystream as they are built, and C++
    // leaves the order of the operands of one + expression open.
    bytes += server.Frame("first");
    for (const char byte : bytes) {
      server.Write({&byte, 1});
      Frames();
    }
    RunUntil("#seen == 2");
    Lua("net:Close() net:Close()");
    ExpectSeen({"CONNECT", "first", "CLOSE"});
  }
  WirePeer server = Reach(true);
  server.SendHello();
  server.SendFrame("123");
  ExpectSeen({"CLOSE"});
}

TEST_F(Connection, WhatIsSentBeforeTheHelloUsesThePreHelloSeed) {
  WirePeer server = Reach();
  // Accept can return before the client has noticed that it is connected, and a packet sent until
  // then would be dropped.
  WaitForLog("[KeshNet.Connect]client Connected...");
  Lua("send('early')");
  server.Key(Settings::Current().preHelloSeed);
  EXPECT_EQ(server.ReceiveFrame(), Word(7) + "early");
  server.SendHello();
  ExpectSeen({"CONNECT"});
  Lua("send('late')");
  EXPECT_EQ(server.ReceiveFrame(), Word(7) + "late");
}

TEST_F(Connection, TriesTheHostsInTurn) {
  Connect(listener, "{'127.0.0.2', '', '127.0.0.1'}");
  WirePeer server = listener.Accept();
  server.SendHello();
  ExpectSeen({"CONNECT"});

  const WirePeer refusing = WirePeer::Listener(AF_INET, -1);
  // A list that fails as a whole, the empty one included, gives a single event. The connection
  // made above is replaced without a CLOSE for the script, though its server sees the socket
  // close.
  for (const char* hosts : {"{'127.0.0.1', '127.0.0.2'}", "{}"}) {
    Connect(refusing, hosts);
    ExpectSeen({"CONNECT_ERROR"});
  }
  EXPECT_TRUE(server.SeesClose());
  Lua("net:Connect('127.0.0.1', 70000, false)");
  ExpectSeen({"CONNECT_ERROR"});
}

TEST_F(Connection, ABadPeerIsLoggedAndClosedOnce) {
  // `clear` goes out as it is, `enciphered` after it under seed 1, the seed that `hello` names. A
  // length word of 3 leaves 3 - 4 = -1 bytes of body, and 0x80000000 read as signed leaves
  // -2147483652, which no longer fits 32 bits.
  struct Case {
    std::string clear;
    std::string enciphered;
    std::string reason;
  };
  const std::string hello = Word(8) + Word(1);
  for (const Case& bad : std::vector<Case>{
           {"abc", "", "[NET]  stream.Read, Error nread(3) != size_int(8) "},
           {Word(9) + Word(1), "", "[NET] the hello starts with 9"},
           {Word(8) + Word(0), "", "[NET] the hello's seed is 0"},
           {hello, "ab", "[NET]  stream.Read, Error nread(2) != size_int(4) "},
           {hello, Word(3), "[NET] stream.Read, Error nread(0) != len(-1) "},
           {hello, Word(0x80000000), "[NET] stream.Read, Error nread(0) != len(-2147483652) "},
           {hello, Word(10) + "ab", "[NET] stream.Read, Error nread(2) != len(6) "},
           {hello, Word((16 << 20) + 1), "[NET] a frame of 16777217 bytes"},
       }) {
    WirePeer server = Reach();
    server.Key(1);
    server.Write(bad.clear + server.Enciphered(bad.enciphered));
    server.Close();
    ExpectSeen(bad.clear == hello ? std::vector<std::string>{"CONNECT", "CLOSE"}
                                  : std::vector<std::string>{"CLOSE"});
    EXPECT_THAT(TakeLog(LogLevel::Info), Contains(HasSubstr("[CONNECT ERROR]" + bad.reason)));
  }
}

TEST_F(Connection, AResetDuringABlockedWriteGivesOneClose) {
  WirePeer server = Establish();
  Lua("for i = 1, 4 do send(('x'):rep(8e6)) end");
  server.Reset();
  ExpectSeen({"CLOSE"});
}

TEST_F(Connection, ClosingABlockedConnectMovesOnToTheNextHost) {
  // With its backlog full, a listener lets further attempts hang.
  const WirePeer full = WirePeer::Listener(AF_INET, 0);
  const WirePeer filler = WirePeer::ConnectedTo(full.Port());
  // Both attempts hang on the same full listener. The first Close gives up one host and reports
  // nothing; the second finds the list used up, and then CONNECT_ERROR comes. A packet sent
  // meanwhile is dropped and keeps its 15 bytes: 8 of header and 7 of text.
  Connect(full, "{'127.0.0.1', '127.0.0.1'}");
  Lua("equal(send('dropped').Size, 15) net:Close()");
  ExpectSeen({});
  Lua("net:Close()");
  ExpectSeen({"CONNECT_ERROR"});
}

TEST_F(Connection, ClosingDuringALookupMovesOnAtOnce) {
  HangingLookups lookups;
  Connect(listener, "{'hanging.test', '127.0.0.1'}");
  lookups.AwaitHanging(1);
  Lua("net:Close()");
  WirePeer server = listener.Accept();
  server.SendHello();
  ExpectSeen({"CONNECT"});
  EXPECT_EQ(lookups.Hanging(), 1);
  // The forsaken lookup names the same server.
  ExpectForsaken(lookups, server, listener);
}

TEST_F(Connection, ANewConnectLeavesTheOldLookupBehind) {
  HangingLookups lookups;
  const WirePeer forsaken = HangOnTheWorker(lookups);
  WirePeer server = Establish();
  EXPECT_EQ(lookups.Hanging(), 1);
  ExpectForsaken(lookups, server, forsaken);
}

TEST_F(Connection, RestartingAndQuittingLeaveALookupBehind) {
  HangingLookups lookups;
  const WirePeer forsaken = HangOnTheWorker(lookups);
  SingtonMng::Destroy();
  Frames();

  // Another port, since a lookup of the same host and port would join the first.
  KeshNet::Instance().Connect("hanging.test", listener.Port(), false);
  lookups.AwaitHanging(2);
  // What the program does once the game has quit.
  FrameLoop::Shutdown();
  // Had the restart or the shutdown waited for the lookups, they would have given up after
  // kPatience and the count would have dropped.
  EXPECT_EQ(lookups.Hanging(), 2);
  lookups.Release();
  EXPECT_FALSE(forsaken.HasCaller());
}

TEST_F(Connection, ReconnectingEveryFrameJoinsTheLookupUnderWay) {
  Lua(fmt::format(R"(
    LuaHelper.ListenUpdate(function() if reconnect then reconnect() end end)
    function connect() net:Connect("hanging.test", {}, false) end)",
                  listener.Port()));
  for (const char* reconnect : {"connect", "function() net:Close() connect() end"}) {
    SCOPED_TRACE(reconnect);
    HangingLookups lookups;
    Lua(fmt::format("reconnect = {}", reconnect));
    Frames(300);
    // The 300 attempts name the same host and port, so they share one lookup instead of running
    // into the bound.
    EXPECT_EQ(lookups.Hanging(), 1);
    Lua("reconnect = nil");
    Frames(3);
    Lua("seen = {}");
    TakeLog(LogLevel::Info);

    // Only the newest connects; the forsaken ones are silent.
    lookups.Release();
    WirePeer server = listener.Accept();
    server.SendHello();
    ExpectSeen({"CONNECT"});
    EXPECT_FALSE(listener.HasCaller());
    EXPECT_THAT(TakeLog(LogLevel::Info), Not(Contains(HasSubstr("ERROR"))));
    Lua("net:Close()");
    ExpectSeen({"CLOSE"});
  }
}

TEST_F(Connection, PastTheBoundOfLookupsLeftBehindConnectFailsAtOnce) {
  HangingLookups lookups;
  const auto connect = [&](const std::string& host) {
    Lua(fmt::format("net:Connect('{}', {}, false)", host, listener.Port()));
  };
  for (int i = 1; i <= NameLookup::kMaxUnderWay; ++i) connect(fmt::format("{}.hanging.test", i));
  lookups.AwaitHanging(NameLookup::kMaxUnderWay);
  connect("one-more.hanging.test");
  ExpectSeen({"CONNECT_ERROR"});
  EXPECT_THAT(
      TakeLog(LogLevel::Info),
      Contains(fmt::format("[CONNECT ERROR]cannot resolve one-more.hanging.test: {} earlier lookups have "
                           "not returned yet",
                           NameLookup::kMaxUnderWay)));
  EXPECT_EQ(lookups.Hanging(), NameLookup::kMaxUnderWay);

  // One under way may still be joined, and once they have returned, any host may be looked up again.
  connect("1.hanging.test");
  lookups.Release();
  WirePeer server = listener.Accept();
  server.SendHello();
  ExpectSeen({"CONNECT"});
  // The gate is empty before the lookups count as returned, so the test waits for the count itself
  // before it connects again.
  RunUntil([] { return NameLookup::UnderWay() == 0; });
  Establish();
  EXPECT_FALSE(listener.HasCaller());
}

TEST_F(Connection, ReconnectingAndQuittingAtAnyMomentLeaveNothingBehind) {
  // A sanitizer starts a thread of its own beside the first of ours.
  std::thread([] {}).join();
  const long before = OpenResources();
  {
    const WirePeer door = WirePeer::Listener(AF_INET, 200);
    // Seeded with its default, the generator gives the same pauses of 0 to 299 microseconds in
    // each run, which catch the connection at different stages. Nobody accepts these calls; the
    // backlog of 200 has room for the 100.
    std::minstd_rand random;
    for (int i = 0; i < 100; ++i) {
      Connect(door);
      std::this_thread::sleep_for(std::chrono::microseconds(random() % 300));
      Lua(i % 3 == 0 ? "net:Close()" : "send('x')");
    }
    WirePeer stalled = Reach();
    KeshNet::Instance().SingtonInit();
    stalled.SendHello();
    ExpectSeen({"CONNECT"});
    Lua("for i = 1, 4 do send(('x'):rep(8e6)) end");
    SingtonMng::Destroy();
    Frames();
  }
  // The block above has closed the test's own sockets; threads of the client may end a little
  // later, hence the wait.
  RunUntil([&] { return OpenResources() <= before; });
  Lua("equal(seen, {})");
}

TEST_F(Connection, AFloodWaitsForTheScriptsAndNothingIsLost) {
  WirePeer server = Establish();
  Lua("count = 0 net.onReceivePacketEvent = function(p) count = count + 1 collectgarbage() end");
  std::atomic<int> sent = 0;
  const std::jthread flood([&] {
    for (; sent < 14; ++sent) server.SendFrame(std::string(8 << 20, 'x'));
  });
  // No frames run meanwhile. Eight packets pass the limit, and the sockets cannot hold all of the rest.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (sent < 8 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // After a second without frames the sender is still stuck, so the client has stopped reading;
  // once frames run, the count reaches 14.
  EXPECT_LT(sent, 14);
  RunUntil("count == 14");
}

TEST_F(Connection, TheSampleTalksToTheDevServer) {
  const std::string out = scratch / "out";
  WriteFile(out, "");
  ProgramResult result{};
  std::jthread server([&] {
    // The shell notes the process number for the later kill, and `wait` makes the server's exit
    // code the command's own. `result` is written on this thread, so it is read after the join.
    result = RunCommand(
        fmt::format("timeout 60 quarn-devserver --port 0 >'{0}' & echo $! >'{0}.pid'; wait $!", out));
  });
  RunUntil([&] { return ReadFile(out).ends_with('\n'); });
  Lua(fmt::format("banner = [[{}]] Server = dofile([[{}]])", ReadFile(out),
                  RepositoryPath("sample/scripts/game/server.lua")));
  Lua(R"(
    Server.On("welcome", function(m) welcome = m Server.Send{kind = "chat", text = "你好"} end)
    Server.On("chat", function(m) chat = m end)
    Server.Connect("127.0.0.1", tonumber(banner:match('game=(%d+)')),
                   function() Server.Send{kind = "login", name = "Ada"} end, function() lost = true end))");
  RunUntil("chat or lost");
  Lua("equal({welcome.name, chat}, {'Ada', {kind = 'chat', from = 'Ada', text = '你好'}})");
  RunCommand(fmt::format("kill $(cat '{}.pid')", out));
  server.join();
  EXPECT_EQ(result.exitCode, 0);
  RunUntil("lost");
}

}  // namespace
}  // namespace quarn
