/*
 * Implements quaternion rotation, Euler conversion and affine matrices. Euler builds a rotation
 * from half-angle quaternions and EulerAngles undoes it; TRS turns a rotation into matrix columns
 * by rotating the unit axes. InverseAffine reuses MultiplyVector to undo the translation.
 */
#include "engine/core/math.h"

namespace engine {

Quaternion Quaternion::Euler(Vector3 d) {
    // A rotation quaternion holds the sine and cosine of half its angle: 90 degrees about y gives
    // y and w of about 0.707, which turns (0, 0, 1) into (1, 0, 0).
    float hx = d.x * kDeg2Rad * 0.5f, hy = d.y * kDeg2Rad * 0.5f, hz = d.z * kDeg2Rad * 0.5f;
    Quaternion qx{std::sin(hx), 0, 0, std::cos(hx)};
    Quaternion qy{0, std::sin(hy), 0, std::cos(hy)};
    Quaternion qz{0, 0, std::sin(hz), std::cos(hz)};
    return qy * qx * qz;
}

Vector3 Quaternion::EulerAngles() const {
    // Inverse of Euler() for the y * x * z order.
    float sinx = 2 * (w * x - y * z);
    // Rounding can push sinx slightly past 1 or -1, where asin returns NaN, so such values are
    // pinned to 90 or -90 degrees.
    float ex = std::fabs(sinx) >= 1 ? std::copysign(kPi / 2, sinx) : std::asin(sinx);
    float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
    float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
    // fmod keeps the sign of its input, so negative angles need a full turn added: -90 becomes
    // 270.
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        return deg < 0 ? deg + 360.0f : deg;
    };
    return {wrap(ex * kRad2Deg), wrap(ey * kRad2Deg), wrap(ez * kRad2Deg)};
}

Quaternion Quaternion::operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Expands q * v * inverse(q) into two cross products. This holds for unit quaternions only;
// nothing here normalizes.
Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
    Matrix4x4 out;
    Vector3 ax = r * Vector3{1, 0, 0} * s.x;
    Vector3 ay = r * Vector3{0, 1, 0} * s.y;
    Vector3 az = r * Vector3{0, 0, 1} * s.z;
    out.m[0] = ax.x, out.m[1] = ax.y, out.m[2] = ax.z, out.m[3] = 0;
    out.m[4] = ay.x, out.m[5] = ay.y, out.m[6] = ay.z, out.m[7] = 0;
    out.m[8] = az.x, out.m[9] = az.y, out.m[10] = az.z, out.m[11] = 0;
    out.m[12] = t.x, out.m[13] = t.y, out.m[14] = t.z, out.m[15] = 1;
    return out;
}

// Columns are vectors, so the product applies o first and then this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) {
            float sum = 0;
            for (int k = 0; k < 4; ++k)
                sum += At(r, k) * o.At(k, c);
            out.At(r, c) = sum;
        }
    return out;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

bool Matrix4x4::InverseAffine(Matrix4x4& out) const {
    // Invert the 3x3 part, then the translation.
    float a = m[0], b = m[4], c = m[8], d = m[1], e = m[5], f = m[9], g = m[2], h = m[6], i = m[10];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    // Expansion along the first row, reusing the cofactors that the inverse needs. A uniform scale
    // of 2 gives 8.
    float det = a * A + b * B + c * C;
    if (!std::isfinite(det) || std::fabs(det) < 1e-20f) {
        out = Identity();
        return false;
    }
    float inv = 1.0f / det;
    // Built apart from out, so out may be this same matrix. It starts as the identity, which
    // leaves the bottom row at 0, 0, 0, 1.
    Matrix4x4 r;
    r.m[0] = A * inv, r.m[4] = -(b * i - c * h) * inv, r.m[8] = (b * f - c * e) * inv;
    r.m[1] = B * inv, r.m[5] = (a * i - c * g) * inv, r.m[9] = -(a * f - c * d) * inv;
    r.m[2] = C * inv, r.m[6] = -(a * h - b * g) * inv, r.m[10] = (a * e - b * d) * inv;
    Vector3 t{m[12], m[13], m[14]};
    // From p = M * x + t follows x = inverse(M) * p - inverse(M) * t. With scale 2 and translation
    // 10, the new translation is -5.
    Vector3 it = r.MultiplyVector(t);
    r.m[12] = -it.x, r.m[13] = -it.y, r.m[14] = -it.z;
    out = r;
    return true;
}

}  // namespace engine
