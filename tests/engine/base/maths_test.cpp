/*
 * Pins down the conventions of the maths, curve and Unicode helpers: handedness and order of
 * rotations, results for degenerate input, interpolation between keys, and replacement of text
 * that cannot be converted.
 */
#include "engine/base/maths.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/base/animation_curve.h"
#include "engine/base/matrix.h"
#include "engine/base/unicode.h"

namespace quarn {
namespace {

void ExpectNear(Vector3 actual, Vector3 expected) {
  EXPECT_LT(Distance(actual, expected), 1e-3f) << actual.x << " " << actual.y << " " << actual.z;
}

TEST(MathsTest, RotationsAreLeftHandedAndAppliedZThenXThenY) {
  ExpectNear(Quaternion::Euler({0, 90, 0}) * kForward, kRight);
  ExpectNear(Quaternion::Euler({90, 0, 0}) * kForward, -kUp);
  // Z turns right to up, X turns up to forward, and Y turns forward back to right; another order
  // ends elsewhere.
  ExpectNear(Quaternion::Euler({90, 90, 90}) * kRight, kRight);
  // With X at 90 the other two angles turn about one axis, so the last case needs a fixed choice
  // between them.
  for (Vector3 angles : {Vector3{10, 200, 340}, Vector3{300, 0, 45}, Vector3{90, 30, 0}}) {
    ExpectNear(Quaternion::Euler(angles).EulerAngles(), angles);
  }
  for (Vector3 direction : {Vector3{0.6f, 0, -0.8f}, kUp, -kUp}) {
    ExpectNear(Quaternion::LookRotation(direction) * kForward, direction);
  }
}

TEST(MathsTest, DegenerateInputHasDefinedResults) {
  constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ToInt(kNan), 0);
  EXPECT_EQ(ToInt(1e30), INT32_MAX);
  EXPECT_EQ(Clamp01(kNan), 0);
  // A zero scale has no inverse; the result sends the point to the origin.
  EXPECT_EQ(Matrix4::Compose({1, 2, 3}, {}, {0, 1, 1}).Inverse().MultiplyPoint({4, 5, 6}), Vector3{});
}

TEST(MathsTest, CurvesAreHermiteAndHeldOutsideTheirKeys) {
  // 1.7t - 0.7t^2, stretched over two seconds and given in reverse.
  const AnimationCurve curve({{2, 1, 0.15f, 0}, {0, 0, 0, 0.85f}});
  // Halfway, t = 0.5: 0.85 - 0.175 = 0.675. The slopes 1.7 and 0.3 are halved to 0.85 and 0.15 by
  // the stretch.
  EXPECT_NEAR(curve.Evaluate(1), 0.675f, 1e-5f);
  EXPECT_EQ(curve.Evaluate(-1), 0);
  EXPECT_EQ(curve.Evaluate(3), 1);
}

TEST(UnicodeTest, WhatDoesNotConvertBecomesTheReplacementCharacter) {
  EXPECT_EQ(ToUtf16("a\xE4\xB8\xAD\xF0\x9F\x98\x80"), u"a\u4E2D\U0001F600");
  // 0xFF can never begin a character, and the final 0xE4 lacks the bytes it announces.
  EXPECT_EQ(ToUtf16("a\xFFz\xE4"), u"a\uFFFDz\uFFFD");
  EXPECT_EQ(ToUtf8(std::u16string{0xD83D, 0xDE00, 0xD83D}), "\xF0\x9F\x98\x80\xEF\xBF\xBD");
}

}  // namespace
}  // namespace quarn
