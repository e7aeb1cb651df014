/*
 * Checks from Lua what `LuaJson` decodes and encodes and how each direction refuses input:
 * decoding answers nil, while encoding raises an error.
 */
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

using LuaJsonTest = EngineTest;

TEST_F(LuaJsonTest, DecodesObjectsAndNothingElse) {
  // A null leaves a hole in an array and no key in an object. The outermost value has to be an
  // object, and text after it or nesting 1000 deep makes the whole result nil.
  Lua(R"(
    equal(LuaJson.decode('{"a": [1, null, -2.5e1], "b": {"t": true, "f": false, "n": null}, "s": "\\u00e9\\u0000"}'),
          {a = {1, nil, -25}, b = {t = true, f = false}, s = "é\0"})
    equal(LuaJson.decode('{"huge": 100000000000000000000}'), {huge = 1e20})
    for _, text in ipairs{"", "[1]", "1", "null", '{"a":', "{} x", '{"a": 1x}', "[100000000000000000000]",
                          '{"a":' .. ("["):rep(1000) .. ("]"):rep(1000) .. "}"} do
      equal(LuaJson.decode(text), nil)
    end)");
}

TEST_F(LuaJsonTest, EncodesSequencesAsArraysAndOtherTablesAsObjects) {
  // A hole turns a sequence into an object with string keys. 2^53 has to keep its 16 digits, which
  // Lua's usual 14-digit number format would not.
  Lua(R"(
    for expected, t in pairs{
      ["[10,20,30]"] = {10, 20, 30}, ["[]"] = {}, ['{"1":"a","3":"c"}'] = {"a", nil, "c"}, ['{"0.5":true}'] = {[0.5] = true},
      ['{"a":[0.1,"\\"\\n"]}'] = {a = {0.1, '"\n'}}, ["[1099511627776,9007199254740992]"] = {2^40, 2^53},
    } do equal(LuaJson.encode(t), expected) end
    equal(LuaJson.ParseTable{1, {a = 2}}, {1, {a = 2}})
    equal(LuaJson.ParseValue(print), print))");
}

TEST_F(LuaJsonTest, ALargeObjectSurvivesTheRoundTrip) {
  Lua(R"(
    local players = {}
    for i = 1, 100000 do players["player" .. i] = i end
    equal(LuaJson.decode(LuaJson.encode(players)), players))");
}

TEST_F(LuaJsonTest, RefusesWhatJsonCannotHold) {
  // `folded` has no cycle and is made of just 61 tables, but written out it would branch into 2^60
  // of them, so only a limit on the amount can stop it.
  Lua(R"(
    for _, t in ipairs{{print}, {0/0}, {1/0}, {Vector2(1, 2)}, {[true] = 1}} do
      fails("JSON cannot hold", function() LuaJson.encode(t) end)
    end
    local cyclic, folded = {}, {}
    cyclic.self = cyclic
    for i = 1, 60 do folded = {folded, folded} end
    fails("cyclic", function() LuaJson.encode(cyclic) end)
    fails("more than", function() LuaJson.encode(folded) end)
    fails("expected a table", function() LuaJson.encode("text") end))");
}

}  // namespace
}  // namespace quarn
