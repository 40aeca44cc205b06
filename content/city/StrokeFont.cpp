/*
 * Draws text as straight strokes, either as raised bars in a mesh or as lines on a canvas. The
 * tables hold the strokes of each character in a cell 4 wide and 6 high, with the origin at the
 * lower left. Build and Draw work alike: they look up a character with Glyph, shift its strokes by
 * a fixed advance per character and scale them by the wanted height. Characters without a table
 * leave a blank cell, and a line break gets no special treatment, so text stays on one line.
 */
#include "content/city/StrokeFont.h"

#include <cctype>
#include <cmath>

namespace content {
namespace {

using engine::Vector3;

// A stroke is x0, y0, x1, y1: the first row here runs from (0, 0) up to (0, 4). Strokes are drawn
// independently, so their order and direction don't change the shape, but ends that should join
// must share a point or lie on another stroke. Keep x within 0 to 4 and y within 0 to 6, or a
// glyph outgrows its cell.
constexpr StrokeFont::Stroke kA[] = {{0.0f, 0.0f, 0.0f, 4.0f},
                                     {0.0f, 4.0f, 2.0f, 6.0f},
                                     {2.0f, 6.0f, 4.0f, 4.0f},
                                     {4.0f, 4.0f, 4.0f, 0.0f},
                                     {0.0f, 3.0f, 4.0f, 3.0f}};
// Both bowls meet the middle bar at (3, 3), so the waist is a single point and the bar is listed
// once.
constexpr StrokeFont::Stroke kB[] = {{0.0f, 0.0f, 0.0f, 6.0f}, {0.0f, 6.0f, 3.0f, 6.0f},
                                     {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 4.0f},
                                     {4.0f, 4.0f, 3.0f, 3.0f}, {0.0f, 3.0f, 3.0f, 3.0f},
                                     {3.0f, 3.0f, 4.0f, 2.0f}, {4.0f, 2.0f, 4.0f, 1.0f},
                                     {4.0f, 1.0f, 3.0f, 0.0f}, {3.0f, 0.0f, 0.0f, 0.0f}};
constexpr StrokeFont::Stroke kC[] = {{4.0f, 6.0f, 1.0f, 6.0f},
                                     {1.0f, 6.0f, 0.0f, 5.0f},
                                     {0.0f, 5.0f, 0.0f, 1.0f},
                                     {0.0f, 1.0f, 1.0f, 0.0f},
                                     {1.0f, 0.0f, 4.0f, 0.0f}};
// The right corners are cut by 2 units where O cuts them by 1, and the left ones are square, which
// keeps the two letters apart at small sizes.
constexpr StrokeFont::Stroke kD[] = {{0.0f, 0.0f, 0.0f, 6.0f}, {0.0f, 6.0f, 2.0f, 6.0f},
                                     {2.0f, 6.0f, 4.0f, 4.0f}, {4.0f, 4.0f, 4.0f, 2.0f},
                                     {4.0f, 2.0f, 2.0f, 0.0f}, {2.0f, 0.0f, 0.0f, 0.0f}};
// The middle bar stops at 3, short of the outer ones. F repeats this shape without the bottom bar.
constexpr StrokeFont::Stroke kE[] = {{4.0f, 6.0f, 0.0f, 6.0f},
                                     {0.0f, 6.0f, 0.0f, 0.0f},
                                     {0.0f, 0.0f, 4.0f, 0.0f},
                                     {0.0f, 3.0f, 3.0f, 3.0f}};
constexpr StrokeFont::Stroke kF[] = {
    {4.0f, 6.0f, 0.0f, 6.0f}, {0.0f, 6.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 3.0f, 3.0f}};
constexpr StrokeFont::Stroke kG[] = {
    {4.0f, 5.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 1.0f, 6.0f}, {1.0f, 6.0f, 0.0f, 5.0f},
    {0.0f, 5.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 3.0f, 0.0f},
    {3.0f, 0.0f, 4.0f, 1.0f}, {4.0f, 1.0f, 4.0f, 3.0f}, {4.0f, 3.0f, 2.0f, 3.0f}};
constexpr StrokeFont::Stroke kH[] = {
    {0.0f, 0.0f, 0.0f, 6.0f}, {4.0f, 0.0f, 4.0f, 6.0f}, {0.0f, 3.0f, 4.0f, 3.0f}};
// Spans x from 1 to 3 yet takes a full cell like the rest, since the advance is the same for all
// characters.
constexpr StrokeFont::Stroke kI[] = {
    {1.0f, 6.0f, 3.0f, 6.0f}, {2.0f, 6.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 3.0f, 0.0f}};
constexpr StrokeFont::Stroke kJ[] = {{4.0f, 6.0f, 4.0f, 1.0f},
                                     {4.0f, 1.0f, 3.0f, 0.0f},
                                     {3.0f, 0.0f, 1.0f, 0.0f},
                                     {1.0f, 0.0f, 0.0f, 1.0f}};
// The arm from (4, 6) to (0, 2) passes through (1, 3), which is why the leg can start there and
// still touch it. Moving one of them means recomputing that point.
constexpr StrokeFont::Stroke kK[] = {
    {0.0f, 0.0f, 0.0f, 6.0f}, {4.0f, 6.0f, 0.0f, 2.0f}, {1.0f, 3.0f, 4.0f, 0.0f}};
constexpr StrokeFont::Stroke kL[] = {{0.0f, 6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f, 0.0f}};
constexpr StrokeFont::Stroke kM[] = {{0.0f, 0.0f, 0.0f, 6.0f},
                                     {0.0f, 6.0f, 2.0f, 3.0f},
                                     {2.0f, 3.0f, 4.0f, 6.0f},
                                     {4.0f, 6.0f, 4.0f, 0.0f}};
constexpr StrokeFont::Stroke kN[] = {
    {0.0f, 0.0f, 0.0f, 6.0f}, {0.0f, 6.0f, 4.0f, 0.0f}, {4.0f, 0.0f, 4.0f, 6.0f}};
constexpr StrokeFont::Stroke kO[] = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 5.0f},
                                     {0.0f, 5.0f, 1.0f, 6.0f}, {1.0f, 6.0f, 3.0f, 6.0f},
                                     {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 1.0f},
                                     {4.0f, 1.0f, 3.0f, 0.0f}, {3.0f, 0.0f, 1.0f, 0.0f}};
constexpr StrokeFont::Stroke kP[] = {{0.0f, 0.0f, 0.0f, 6.0f}, {0.0f, 6.0f, 3.0f, 6.0f},
                                     {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 4.0f},
                                     {4.0f, 4.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 0.0f, 3.0f}};
// The outline of O plus a tail from (2, 2) to the lower right corner; a change to O's outline
// should be repeated here and in the zero.
constexpr StrokeFont::Stroke kQ[] = {
    {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 5.0f}, {0.0f, 5.0f, 1.0f, 6.0f},
    {1.0f, 6.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 1.0f},
    {4.0f, 1.0f, 3.0f, 0.0f}, {3.0f, 0.0f, 1.0f, 0.0f}, {2.0f, 2.0f, 4.0f, 0.0f}};
// The strokes of P with a leg that starts on the middle bar at (2, 3).
constexpr StrokeFont::Stroke kR[] = {{0.0f, 0.0f, 0.0f, 6.0f}, {0.0f, 6.0f, 3.0f, 6.0f},
                                     {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 4.0f},
                                     {4.0f, 4.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 0.0f, 3.0f},
                                     {2.0f, 3.0f, 4.0f, 0.0f}};
constexpr StrokeFont::Stroke kS[] = {
    {4.0f, 5.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 1.0f, 6.0f}, {1.0f, 6.0f, 0.0f, 5.0f},
    {0.0f, 5.0f, 0.0f, 4.0f}, {0.0f, 4.0f, 1.0f, 3.0f}, {1.0f, 3.0f, 3.0f, 3.0f},
    {3.0f, 3.0f, 4.0f, 2.0f}, {4.0f, 2.0f, 4.0f, 1.0f}, {4.0f, 1.0f, 3.0f, 0.0f},
    {3.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
constexpr StrokeFont::Stroke kT[] = {{0.0f, 6.0f, 4.0f, 6.0f}, {2.0f, 6.0f, 2.0f, 0.0f}};
constexpr StrokeFont::Stroke kU[] = {{0.0f, 6.0f, 0.0f, 1.0f},
                                     {0.0f, 1.0f, 1.0f, 0.0f},
                                     {1.0f, 0.0f, 3.0f, 0.0f},
                                     {3.0f, 0.0f, 4.0f, 1.0f},
                                     {4.0f, 1.0f, 4.0f, 6.0f}};
constexpr StrokeFont::Stroke kV[] = {{0.0f, 6.0f, 2.0f, 0.0f}, {2.0f, 0.0f, 4.0f, 6.0f}};
constexpr StrokeFont::Stroke kW[] = {{0.0f, 6.0f, 1.0f, 0.0f},
                                     {1.0f, 0.0f, 2.0f, 3.0f},
                                     {2.0f, 3.0f, 3.0f, 0.0f},
                                     {3.0f, 0.0f, 4.0f, 6.0f}};
constexpr StrokeFont::Stroke kX[] = {{0.0f, 6.0f, 4.0f, 0.0f}, {0.0f, 0.0f, 4.0f, 6.0f}};
constexpr StrokeFont::Stroke kY[] = {
    {0.0f, 6.0f, 2.0f, 3.0f}, {4.0f, 6.0f, 2.0f, 3.0f}, {2.0f, 3.0f, 2.0f, 0.0f}};
constexpr StrokeFont::Stroke kZ[] = {
    {0.0f, 6.0f, 4.0f, 6.0f}, {4.0f, 6.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f, 0.0f}};
// Same outline as the letter O; the slash from (1, 1) to (3, 5) is what tells them apart.
constexpr StrokeFont::Stroke kDigit0[] = {
    {1.0f, 0.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 5.0f}, {0.0f, 5.0f, 1.0f, 6.0f},
    {1.0f, 6.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 1.0f},
    {4.0f, 1.0f, 3.0f, 0.0f}, {3.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 3.0f, 5.0f}};
constexpr StrokeFont::Stroke kDigit1[] = {
    {1.0f, 5.0f, 2.0f, 6.0f}, {2.0f, 6.0f, 2.0f, 0.0f}, {1.0f, 0.0f, 3.0f, 0.0f}};
constexpr StrokeFont::Stroke kDigit2[] = {{0.0f, 5.0f, 1.0f, 6.0f}, {1.0f, 6.0f, 3.0f, 6.0f},
                                          {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 4.0f},
                                          {4.0f, 4.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 4.0f, 0.0f}};
constexpr StrokeFont::Stroke kDigit3[] = {
    {0.0f, 5.0f, 1.0f, 6.0f}, {1.0f, 6.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 4.0f, 5.0f},
    {4.0f, 5.0f, 4.0f, 4.0f}, {4.0f, 4.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 1.0f, 3.0f},
    {3.0f, 3.0f, 4.0f, 2.0f}, {4.0f, 2.0f, 4.0f, 1.0f}, {4.0f, 1.0f, 3.0f, 0.0f},
    {3.0f, 0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 1.0f}};
// The bar at height 2 runs on to x = 4, one unit past the stem at x = 3.
constexpr StrokeFont::Stroke kDigit4[] = {
    {3.0f, 0.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 0.0f, 2.0f}, {0.0f, 2.0f, 4.0f, 2.0f}};
// The square upper left corner sets it apart from S, whose corner there is cut.
constexpr StrokeFont::Stroke kDigit5[] = {{4.0f, 6.0f, 0.0f, 6.0f}, {0.0f, 6.0f, 0.0f, 3.0f},
                                          {0.0f, 3.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 4.0f, 2.0f},
                                          {4.0f, 2.0f, 4.0f, 1.0f}, {4.0f, 1.0f, 3.0f, 0.0f},
                                          {3.0f, 0.0f, 0.0f, 0.0f}};
// Nine is this shape given a half turn, with x replaced by 4 - x and y by 6 - y: the stroke (4, 5)
// to (3, 6) becomes (0, 1) to (1, 0). Change both together to keep them matched.
constexpr StrokeFont::Stroke kDigit6[] = {{4.0f, 5.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 1.0f, 6.0f},
                                          {1.0f, 6.0f, 0.0f, 5.0f}, {0.0f, 5.0f, 0.0f, 1.0f},
                                          {0.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 3.0f, 0.0f},
                                          {3.0f, 0.0f, 4.0f, 1.0f}, {4.0f, 1.0f, 4.0f, 2.0f},
                                          {4.0f, 2.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 0.0f, 3.0f}};
constexpr StrokeFont::Stroke kDigit7[] = {{0.0f, 6.0f, 4.0f, 6.0f}, {4.0f, 6.0f, 1.0f, 0.0f}};
// The two loops share the waist from (1, 3) to (3, 3), so it appears once.
constexpr StrokeFont::Stroke kDigit8[] = {
    {1.0f, 3.0f, 0.0f, 4.0f}, {0.0f, 4.0f, 0.0f, 5.0f}, {0.0f, 5.0f, 1.0f, 6.0f},
    {1.0f, 6.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 4.0f, 5.0f}, {4.0f, 5.0f, 4.0f, 4.0f},
    {4.0f, 4.0f, 3.0f, 3.0f}, {3.0f, 3.0f, 1.0f, 3.0f}, {1.0f, 3.0f, 0.0f, 2.0f},
    {0.0f, 2.0f, 0.0f, 1.0f}, {0.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 3.0f, 0.0f},
    {3.0f, 0.0f, 4.0f, 1.0f}, {4.0f, 1.0f, 4.0f, 2.0f}, {4.0f, 2.0f, 3.0f, 3.0f}};
constexpr StrokeFont::Stroke kDigit9[] = {{0.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 3.0f, 0.0f},
                                          {3.0f, 0.0f, 4.0f, 1.0f}, {4.0f, 1.0f, 4.0f, 5.0f},
                                          {4.0f, 5.0f, 3.0f, 6.0f}, {3.0f, 6.0f, 1.0f, 6.0f},
                                          {1.0f, 6.0f, 0.0f, 5.0f}, {0.0f, 5.0f, 0.0f, 4.0f},
                                          {0.0f, 4.0f, 1.0f, 3.0f}, {1.0f, 3.0f, 4.0f, 3.0f}};
// Stops half a unit short of either side, so it is narrower than the bar of the plus.
constexpr StrokeFont::Stroke kDash[] = {{0.5f, 3.0f, 3.5f, 3.0f}};
constexpr StrokeFont::Stroke kPlus[] = {{2.0f, 1.0f, 2.0f, 5.0f}, {0.0f, 3.0f, 4.0f, 3.0f}};
// A short flat stroke rather than a point, so that it has a direction of its own; its thickness is
// what gives it height.
constexpr StrokeFont::Stroke kDot[] = {{1.6f, 0.0f, 2.4f, 0.0f}};
constexpr StrokeFont::Stroke kTick[] = {{2.0f, 6.0f, 2.0f, 4.5f}};

}  // namespace

// The returned span points at a table with static storage, so it stays valid for the whole run and
// needs no copy. An unknown character, a space included, gives an empty span, and the callers'
// loops then draw nothing for it.
std::span<const StrokeFont::Stroke> StrokeFont::Glyph(char c) {
    // Small letters share the capitals' shapes. The cast to unsigned char is needed because
    // toupper is undefined for negative values other than EOF, which a plain char above 127 can
    // be.
    switch (static_cast<char>(std::toupper(static_cast<unsigned char>(c)))) {
        case 'A':
            return kA;
        case 'B':
            return kB;
        case 'C':
            return kC;
        case 'D':
            return kD;
        case 'E':
            return kE;
        case 'F':
            return kF;
        case 'G':
            return kG;
        case 'H':
            return kH;
        case 'I':
            return kI;
        case 'J':
            return kJ;
        case 'K':
            return kK;
        case 'L':
            return kL;
        case 'M':
            return kM;
        case 'N':
            return kN;
        case 'O':
            return kO;
        case 'P':
            return kP;
        case 'Q':
            return kQ;
        case 'R':
            return kR;
        case 'S':
            return kS;
        case 'T':
            return kT;
        case 'U':
            return kU;
        case 'V':
            return kV;
        case 'W':
            return kW;
        case 'X':
            return kX;
        case 'Y':
            return kY;
        case 'Z':
            return kZ;
        case '0':
            return kDigit0;
        case '1':
            return kDigit1;
        case '2':
            return kDigit2;
        case '3':
            return kDigit3;
        case '4':
            return kDigit4;
        case '5':
            return kDigit5;
        case '6':
            return kDigit6;
        case '7':
            return kDigit7;
        case '8':
            return kDigit8;
        case '9':
            return kDigit9;
        case '-':
            return kDash;
        case '+':
            return kPlus;
        case '.':
            return kDot;
        case '\'':
            return kTick;
        default:
            return {};
    }
}

// Measures from the left of the first cell to the right of the last, for example to centre text
// before placing it. Stroke thickness isn't included, so bars at the outer edges reach half a
// thickness further. It counts bytes, as Build and Draw do, so a character of two bytes in UTF-8
// takes two cells.
float StrokeFont::Width(std::string_view text, float height) {
    if (text.empty()) {
        // Without this, size() - 1 would wrap around to a huge unsigned number.
        return 0.0f;
    }
    const float s = height / kGlyphHeight;
    // The last character adds its glyph width instead of a full advance, so no trailing gap is
    // counted: three characters give two advances plus one width.
    return (static_cast<float>(text.size() - 1) * kAdvance + kGlyphWidth) * s;
}

// Places the lower left of the first cell at `origin` and raises the bars from that plane by
// `depth`. `right` and `up` should be unit vectors at right angles, since they are used unscaled
// and any other length would stretch the text. Height, thickness and depth share the mesh's unit,
// and thickness doesn't grow with height.
void StrokeFont::Build(CityMeshBuilder& mesh, std::string_view text, const Vector3& origin,
                       const Vector3& right, const Vector3& up, float height, float thickness,
                       float depth, Paint paint, CityMeshBuilder::Slot slot) {
    const float s = height / kGlyphHeight;
    // The side the text is read from: with up +y and right +x this is -z. Swapping the two would
    // raise the bars on the other side of the plane.
    const Vector3 out = Vector3::Cross(up, right).normalized();
    for (size_t i = 0; i < text.size(); ++i) {
        // Still in cell units; the scale is applied together with the stroke's own x below.
        const float x = static_cast<float>(i) * kAdvance;
        for (const Stroke& st : Glyph(text[i])) {
            const Vector3 a = origin + right * ((x + st.x0) * s) + up * (st.y0 * s);
            const Vector3 b = origin + right * ((x + st.x1) * s) + up * (st.y1 * s);
            Vector3 d = b - a;
            const float len = d.magnitude();
            // At a tiny or zero height a stroke shrinks to almost nothing, and dividing by its
            // length would give useless values. Such a stroke becomes a small square bar along
            // `right`.
            d = len > 1e-5f ? d / len : right;
            // Across the bar, in the wall's plane.
            const Vector3 p = Vector3::Cross(out, d).normalized() * (thickness * 0.5f);
            // The bar is lengthened by half its thickness at both ends, so strokes that meet at a
            // corner overlap instead of leaving a notch. A stroke 4 long and 0.5 thick becomes a
            // bar 4.5 long.
            const Vector3 start = a - d * (thickness * 0.5f);
            const Vector3 along = d * (len + thickness);
            const Vector3 deep = out * depth;
            // The front face, lifted by the depth and reaching half a thickness to either side of
            // the stroke.
            mesh.Panel(slot, start - p + deep, along, p * 2.0f, out, paint);
            // Two long sides and two ends link the plane to the front face. The back gets no
            // panel, as it lies in the plane of the text, so the bars are open when seen from
            // behind.
            mesh.Panel(slot, start - p, along, deep, p * -1.0f, paint);
            mesh.Panel(slot, start + p, along, deep, p, paint);
            mesh.Panel(slot, start - p, p * 2.0f, deep, d * -1.0f, paint);
            mesh.Panel(slot, start + along - p, p * 2.0f, deep, d, paint);
        }
    }
}

// The flat counterpart of Build, with (x, y) as the lower left of the first cell. Glyph heights
// are added to y, so the text stands upright where the canvas's y grows upwards and is flipped
// where it grows downwards.
void StrokeFont::Draw(PixelCanvas& canvas, std::string_view text, float x, float y, float height,
                      float thickness, const engine::Color& colour) {
    const float s = height / kGlyphHeight;
    for (size_t i = 0; i < text.size(); ++i) {
        // The advance is scaled along with the glyph, so the spacing matches Width for the same
        // height.
        const float gx = x + static_cast<float>(i) * kAdvance * s;
        for (const Stroke& st : Glyph(text[i])) {
            // Thickness is passed on unscaled: doubling the height alone gives larger letters with
            // lines of the same weight.
            canvas.Line(gx + st.x0 * s, y + st.y0 * s, gx + st.x1 * s, y + st.y1 * s, thickness,
                        colour);
        }
    }
}

}  // namespace content
