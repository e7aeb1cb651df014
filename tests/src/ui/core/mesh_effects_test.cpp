/*
 * Runs the mesh effects on a single quad and reads the changed vertices back from the stream. Six
 * vertices make one copy of the quad, so copy n begins at vertex 6 n. Refill resets the stream
 * between effects, as they work on what the stream already holds.
 */
#include "engine/scene/rect_transform.h"
#include "src/ui/core/t_effect_utils.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

class MeshEffectsTest : public EngineTest {
 protected:
  MeshEffectsTest() { Refill(); }

  /// As a triangle list its corners are: lower left, upper left, upper right twice, lower right, lower left.
  void Refill(Rect area = {-50, -50, 100, 100}, uint8_t alpha = 128) {
    stream.Clear();
    stream.AddQuad(area, {10, 20, 30, alpha}, {0, 0, 1, 1});
  }

  const UIVertex& VertexAt(int index) const { return stream.Vertices()[index]; }

  SceneObject& object = SceneObject::New("graphic");
  VertexStream stream;
};

TEST_F(MeshEffectsTest, AShadowComesFirstAndIsNeverFullyClear) {
  TEffectUtils::ApplyShadow(object, stream, {1, 0, 0, 0.5f}, 2, -3);
  ASSERT_EQ(stream.VertexCount(), 12);
  EXPECT_EQ(VertexAt(0).position, (Vector3{-48, -53, 0}));
  // The shadow's alpha is scaled by the vertex's own: 0.5 x 128 = 64.
  EXPECT_EQ(VertexAt(0).color, (Color32{255, 0, 0, 64}));
  EXPECT_EQ(VertexAt(0).normal, Vector3{});
  EXPECT_EQ(VertexAt(6).position, (Vector3{-50, -50, 0}));
  EXPECT_EQ(VertexAt(6).color, (Color32{10, 20, 30, 128}));

  Refill({0, 0, 1, 1}, 0);
  TEffectUtils::ApplyShadow(object, stream, kBlack, 1, 1);
  EXPECT_EQ(VertexAt(0).color.a, 1);
}

// A size of 2.5 gives two whole rings: 2 x 8 copies plus the original, drawn last, make 17. With
// the quad's corner at the origin, a copy's first vertex equals its offset. Below 1 there is no
// ring and the mesh stays as it was.
TEST_F(MeshEffectsTest, AnOutlineIsRingsOfEightShadows) {
  Refill({0, 0, 1, 1});
  TEffectUtils::ApplyOutLine(object, stream, kBlack, 2.5f, 0);
  ASSERT_EQ(stream.VertexCount(), 6 * 17);
  const std::pair<int, Vector3> blocks[] = {{0, {1, 1}}, {1, {1, -1}}, {4, {-1, 0}},
                                            {8, {2, 2}}, {15, {0, 2}}, {16, {0, 0}}};
  for (const auto& [block, offset] : blocks) EXPECT_EQ(VertexAt(block * 6).position, offset) << block;

  Refill();
  TEffectUtils::ApplyOutLine(object, stream, kBlack, 0.5f, 0);
  EXPECT_EQ(stream.VertexCount(), 6);
  EXPECT_THAT(ErrorOf([&] { TEffectUtils::ApplyOutLine(object, stream, kBlack, 1e30f, 0); }),
              HasSubstr("too large"));
}

// The first colour belongs to the top and the second to the bottom. The quad has no width, so a
// horizontal fraction would divide by zero.
TEST_F(MeshEffectsTest, GradientAndPictureMaskFollowTheBounds) {
  Refill({5, 5, 0, 100});
  TEffectUtils::ApplyGradientColor(object, stream, kWhite, kClear);
  TEffectUtils::ApplyPicMask(object, stream);
  EXPECT_EQ(VertexAt(0).color, ToColor32(kClear));
  EXPECT_EQ(VertexAt(2).color, ToColor32(kWhite));
  EXPECT_EQ(VertexAt(2).uv1, (Vector2{0, 1})) << "without a width, that fraction is 0";
}

TEST_F(MeshEffectsTest, AFlipSqueezesAndMirrorsUnlessTheObjectIsOff) {
  const auto& rect = object.AddComponent<RectTransform>();
  TEffectUtils::AddFlipLR(rect, stream);
  std::vector<float> xs;
  for (const UIVertex& vertex : stream.Vertices()) xs.push_back(vertex.position.x);
  // The quad is squeezed into the left half, then mirrored into the right. The mirrored copy lists
  // its vertices in reverse, which keeps the winding that mirroring alone would turn around.
  EXPECT_THAT(xs, ElementsAre(-50, -50, 0, 0, 0, -50, 50, 0, 0, 0, 50, 50));

  object.SetActive(false);
  TEffectUtils::AddFlipBT(rect, stream);
  EXPECT_EQ(stream.VertexCount(), 12);
}

}  // namespace
}  // namespace quarn
