// AI Real Math Suite: plain double arithmetic, so tests can compute the
// same numbers.
#include "sdk/suites/RealMath.h"

#include <cmath>

#include "Host.h"
#include "document/Model.h"

namespace host {
namespace {

SPErr RealAdd(double a, double b, double* r) {
  HOST_ENTER("RealMath.RealAdd", "");
  if (r == nullptr) return kBadParameterErr;
  *r = a + b;
  return kNoErr;
}
SPErr RealMul(double a, double b, double* r) {
  HOST_ENTER("RealMath.RealMul", "");
  if (r == nullptr) return kBadParameterErr;
  *r = a * b;
  return kNoErr;
}
SPErr RealDiv(double a, double b, double* r) {
  HOST_ENTER("RealMath.RealDiv", "");
  if (r == nullptr) return kBadParameterErr;
  *r = b == 0 ? (a < 0 ? -kRealDivideByZero : kRealDivideByZero) : a / b;
  return kNoErr;
}
SPErr FixedToReal(int32_t fixed, double* r) {
  HOST_ENTER("RealMath.FixedToReal", "");
  if (r == nullptr) return kBadParameterErr;
  *r = fixed / 65536.0;
  return kNoErr;
}
SPErr MatrixSetIdentity(RealMatrix* m) {
  HOST_ENTER("RealMath.MatrixSetIdentity", "");
  if (m == nullptr) return kBadParameterErr;
  *m = RealMatrix{1, 0, 0, 1, 0, 0};
  return kNoErr;
}
SPErr MatrixSetTranslate(RealMatrix* m, double tx, double ty) {
  HOST_ENTER("RealMath.MatrixSetTranslate", "");
  if (m == nullptr) return kBadParameterErr;
  *m = RealMatrix{1, 0, 0, 1, tx, ty};
  return kNoErr;
}
SPErr MatrixSetScale(RealMatrix* m, double sx, double sy) {
  HOST_ENTER("RealMath.MatrixSetScale", "");
  if (m == nullptr) return kBadParameterErr;
  *m = RealMatrix{sx, 0, 0, sy, 0, 0};
  return kNoErr;
}
SPErr MatrixSetRotate(RealMatrix* m, double angle) {
  HOST_ENTER("RealMath.MatrixSetRotate", "");
  if (m == nullptr) return kBadParameterErr;
  const double c = std::cos(angle), s = std::sin(angle);
  *m = RealMatrix{c, s, -s, c, 0, 0};
  return kNoErr;
}
SPErr MatrixConcat(const RealMatrix* first, const RealMatrix* second, RealMatrix* result) {
  HOST_ENTER("RealMath.MatrixConcat", "");
  if (first == nullptr || second == nullptr || result == nullptr) return kBadParameterErr;
  *result = Concat(*first, *second);
  return kNoErr;
}
SPErr MatrixInvert(RealMatrix* m) {
  HOST_ENTER("RealMath.MatrixInvert", "");
  if (m == nullptr) return kBadParameterErr;
  const double det = m->a * m->d - m->b * m->c;
  if (det == 0 || !std::isfinite(det)) return kBadParameterErr;
  const RealMatrix x = *m;
  *m = RealMatrix{
      x.d / det, -x.b / det, -x.c / det, x.a / det, (x.c * x.ty - x.d * x.tx) / det, (x.b * x.tx - x.a * x.ty) / det};
  return kNoErr;
}
SPErr TransformPoint(const RealMatrix* m, const RealPoint* point, RealPoint* result) {
  HOST_ENTER("RealMath.TransformPoint", "");
  if (m == nullptr || point == nullptr || result == nullptr) return kBadParameterErr;
  *result = Apply(*m, *point);
  return kNoErr;
}
SPErr UnionRect(const RealRect* a, const RealRect* b, RealRect* result) {
  HOST_ENTER("RealMath.UnionRect", "");
  if (a == nullptr || b == nullptr || result == nullptr) return kBadParameterErr;
  *result = RealRect{std::fmin(a->left, b->left), std::fmax(a->top, b->top), std::fmax(a->right, b->right),
                     std::fmin(a->bottom, b->bottom)};
  return kNoErr;
}

AIRealMathSuite gSuite = {
    RealAdd,        RealMul,         RealDiv,      FixedToReal,  MatrixSetIdentity, MatrixSetTranslate,
    MatrixSetScale, MatrixSetRotate, MatrixConcat, MatrixInvert, TransformPoint,    UnionRect};

void Register(Host& h) {
  h.RegisterSuite(kAIRealMathSuite, kAIRealMathSuiteVersion, &gSuite,
                  {"RealAdd", "RealMul", "RealDiv", "FixedToReal", "MatrixSetIdentity", "MatrixSetTranslate",
                   "MatrixSetScale", "MatrixSetRotate", "MatrixConcat", "MatrixInvert", "TransformPoint", "UnionRect"});
}
SuiteRegistration gRegistration("RealMath", Register);

}  // namespace
}  // namespace host
