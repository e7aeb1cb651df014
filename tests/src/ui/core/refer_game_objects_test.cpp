/*
 * Checks name lookup, the cache and repeated destruction on an instantiated copy, whose references
 * must lead to its own children.
 */
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

using ReferGameObjectsTest = EngineTest;

// For a duplicate name the first entry wins. "empty" refers to null and "beyond" has no entry, yet
// HasKey still knows "empty". Destroy drops the references but keeps names, cache and objects.
TEST_F(ReferGameObjectsTest, FindsByNameUntilTheReferencesAreDropped) {
  Build(R"({"name": "row", "children": [{"name": "a"}, {"name": "b"}], "components": [
    {"type": "QuarnAnim", "names": ["x", "x", "empty", "beyond"], "monos": [{"ref": "a"}, {"ref": "b"}, null]}]})");
  Lua(R"(
    local copy = SceneObject.Instantiate(row)
    local refer, a = copy:GetComponent(ReferGameObjects), copy.transform:GetChild(0).object
    equal(refer:Get("x"), a)
    assert(refer:HasKey("empty") and not refer:HasKey("other") and refer.Length == 3)
    for _, name in ipairs{"empty", "beyond", "other"} do equal(refer:Get(name), nil) end

    local parked = {}
    refer:SaveCache("k", 1)
    refer:SaveCache("k", parked)
    equal(refer:GetCache("never"), nil)

    refer:Destroy()
    refer:Destroy()
    assert(refer.isDestroyed and refer.monos == nil and refer.Length == 0 and refer:Get("x") == nil)
    assert(refer:HasKey("x") and IsAlive(a) and rawequal(refer:GetCache("k"), parked))
  )");
}

}  // namespace
}  // namespace quarn
