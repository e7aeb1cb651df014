// The descriptions of the classes that cannot describe themselves, because describing is built on them.

#include "engine/base/animation_curve.h"
#include "engine/base/color.h"
#include "engine/base/quaternion.h"
#include "engine/base/rect.h"
#include "engine/base/strings.h"
#include "engine/base/vector.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

// The lambdas capture nothing, so each converts to the plain function pointer that a `Callable`
// can store.
template <class T>
void DescribeEqualityAndText(TypeBuilder<T>& type) {
  type.Operator("==", [](T a, T b) { return a == b; });
  type.Operator("tostring", [](T value) { return ToString(value); });
}

// A class described with this must have `+`, `-` and a product with a float on its right.
template <class T>
void DescribeArithmetic(TypeBuilder<T>& type) {
  DescribeEqualityAndText(type);
  type.Operator("+", [](T a, T b) { return a + b; });
  type.Operator("-", [](T a, T b) { return a - b; });
  type.Operator("*", [](T value, float factor) { return value * factor; });
  // Lets a script write the factor first; it swaps the operands, so the class needs no second C++
  // operator.
  type.Operator("*", [](float factor, T value) { return value * factor; });
}

// Adds what only vectors have. Both properties are computed from the components and have no
// setter.
template <AnyVector V>
void DescribeVector(TypeBuilder<V>& type) {
  DescribeArithmetic(type);
  type.Operator("/", [](V v, float divisor) { return v / divisor; });
  type.Operator("negate", [](V v) { return -v; });
  type.Property("magnitude", &Length<V>);
  type.Property("normalized", &Normalized<V>);
}

}  // namespace

// `Name` is virtual, so the pointer reaches the override of the actual class: a tween answers
// "tween".
QUARN_DESCRIBE(Object) { type.Property("name", &Object::Name); }

QUARN_DESCRIBE(Vector2) {
  type.Constructor<float, float>();
  type.Field("x", &Vector2::x, Authored | Scripts);
  type.Field("y", &Vector2::y, Authored | Scripts);
  DescribeVector(type);
}

QUARN_DESCRIBE(Vector3) {
  type.Constructor<float, float, float>();
  type.Field("x", &Vector3::x, Authored | Scripts);
  type.Field("y", &Vector3::y, Authored | Scripts);
  type.Field("z", &Vector3::z, Authored | Scripts);
  DescribeVector(type);
}

QUARN_DESCRIBE(Vector4) {
  type.Constructor<float, float, float, float>();
  type.Field("x", &Vector4::x, Authored | Scripts);
  type.Field("y", &Vector4::y, Authored | Scripts);
  type.Field("z", &Vector4::z, Authored | Scripts);
  type.Field("w", &Vector4::w, Authored | Scripts);
  DescribeVector(type);
}

QUARN_DESCRIBE(Color) {
  type.Constructor<float, float, float>();
  type.Constructor<float, float, float, float>();
  type.Field("r", &Color::r, Authored | Scripts);
  type.Field("g", &Color::g, Authored | Scripts);
  type.Field("b", &Color::b, Authored | Scripts);
  type.Field("a", &Color::a, Authored | Scripts);
  // Colours add and scale as vectors do, but get no division, negation or length.
  DescribeArithmetic(type);
}

QUARN_DESCRIBE(Rect) {
  type.Constructor<float, float, float, float>();
  type.Field("x", &Rect::x, Authored | Scripts);
  type.Field("y", &Rect::y, Authored | Scripts);
  type.Field("width", &Rect::width, Authored | Scripts);
  type.Field("height", &Rect::height, Authored | Scripts);
  // A rectangle is only compared and printed: the arithmetic helper would not compile without its
  // operators.
  DescribeEqualityAndText(type);
}

// No constructor is described and the components are `ScriptsRead`, unlike those of the vectors,
// so from this description a script gets a rotation by `Euler` or by a product.
QUARN_DESCRIBE(Quaternion) {
  type.StaticMethod("Euler", [](float x, float y, float z) { return Quaternion::Euler({x, y, z}); });
  type.Field("x", &Quaternion::x, Authored | ScriptsRead);
  type.Field("y", &Quaternion::y, Authored | ScriptsRead);
  type.Field("z", &Quaternion::z, Authored | ScriptsRead);
  type.Field("w", &Quaternion::w, Authored | ScriptsRead);
  type.Property("eulerAngles", &Quaternion::EulerAngles);
  // The right operand turns first: `(a * b) * v` equals `a * (b * v)`.
  type.Operator("*", [](Quaternion second, Quaternion first) { return second * first; });
  type.Operator("*", [](Quaternion rotation, Vector3 v) { return rotation * v; });
}

QUARN_DESCRIBE(Keyframe) {
  type.Constructor<float, float>();
  type.Constructor<float, float, float, float>();
  type.Field("time", &Keyframe::time, Authored | Scripts);
  type.Field("value", &Keyframe::value, Authored | Scripts);
  type.Field("inTangent", &Keyframe::inTangent, Authored | Scripts);
  type.Field("outTangent", &Keyframe::outTangent, Authored | Scripts);
}

QUARN_DESCRIBE(AnimationCurve) {
  type.Constructor<std::vector<Keyframe>>();
  // Reading converts the keys to a list of copies. A script that changes one key must assign the
  // whole list again, which goes through `SetKeys`.
  type.Property("keys", &AnimationCurve::Keys, &AnimationCurve::SetKeys, Authored | Scripts);
  type.Method("Evaluate", &AnimationCurve::Evaluate);
}

}  // namespace quarn
