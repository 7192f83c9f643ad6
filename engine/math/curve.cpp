#include "engine/math/curve.h"

// The curves are compiled once here for the engine's 2D points.
template class curve<vec2>;
template class curve_Spline<vec2>;
template class curve_CatmullRomSpline<vec2>;
template class curve_BSpline<vec2>;
template class curve_NonUniformBSpline<vec2>;
template class curve_NURBS<vec2>;
