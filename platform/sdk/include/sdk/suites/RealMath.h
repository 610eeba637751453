#pragma once
#include "sdk/ArtTypes.h"
#include "sdk/Types.h"

inline constexpr const char* kAIRealMathSuite = "AI Real Math Suite";
inline constexpr int32_t kAIRealMathSuiteVersion = 1;

// Division by zero gives this value with the dividend's sign.
constexpr double kRealDivideByZero = 1.7976931348623158e307;

// Matrices map (x, y) to (a x + c y + tx, b x + d y + ty); angles are in
// radians, counter-clockwise with y up.
struct AIRealMathSuite {
  SPErr (*RealAdd)(double a, double b, double* sum);
  SPErr (*RealMul)(double a, double b, double* product);
  SPErr (*RealDiv)(double a, double b, double* quotient);
  // A 16.16 fixed-point value as a real.
  SPErr (*FixedToReal)(int32_t fixed, double* value);
  SPErr (*MatrixSetIdentity)(RealMatrix* m);
  SPErr (*MatrixSetTranslate)(RealMatrix* m, double tx, double ty);
  SPErr (*MatrixSetScale)(RealMatrix* m, double sx, double sy);
  SPErr (*MatrixSetRotate)(RealMatrix* m, double angle);
  // result := first, then second (second applied to first's output).
  SPErr (*MatrixConcat)(const RealMatrix* first, const RealMatrix* second, RealMatrix* result);
  // kBadParameterErr (m unchanged) when m cannot be inverted.
  SPErr (*MatrixInvert)(RealMatrix* m);
  SPErr (*TransformPoint)(const RealMatrix* m, const RealPoint* point, RealPoint* result);
  // The smallest rectangle holding both (y up).
  SPErr (*UnionRect)(const RealRect* a, const RealRect* b, RealRect* result);
};
