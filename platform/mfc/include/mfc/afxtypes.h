// Value types over POINT, SIZE and RECT: each is layout-compatible with its Win32 structure,
// so a CRect* can be handed to any call that takes LPRECT.
#pragma once
#include <windows.h>

// Adds constructors, operators and thin wrappers over Win32 calls to the plain SIZE, POINT and
// RECT structures. No class here adds a data member or a virtual function, which is what keeps
// each one the same size as its base and lets a rectangle expose its corners as points. Default
// construction zeroes the fields. Compound operators and the moving or resizing methods change the
// object in place, while the binary operators return a new value.
class CSize : public tagSIZE
{
public:
    CSize()
    {
        cx = 0;
        cy = 0;
    }
    CSize(int x, int y)
    {
        cx = x;
        cy = y;
    }
    CSize(SIZE s)
    {
        cx = s.cx;
        cy = s.cy;
    }
    // Explicit, so a POINT does not turn into a size unnoticed in a call or an assignment.
    explicit CSize(POINT p)
    {
        cx = p.x;
        cy = p.y;
    }
    explicit CSize(DWORD packed)
    {
        // The cast to short restores the sign of each 16-bit half: 0xFFF60014 gives cx = 20 and cy
        // = -10, where without it cy would be 65526.
        cx = (short)LOWORD(packed);
        cy = (short)HIWORD(packed);
    }

    bool operator==(SIZE s) const { return cx == s.cx && cy == s.cy; }
    bool operator!=(SIZE s) const { return !(*this == s); }
    void operator+=(SIZE s)
    {
        cx += s.cx;
        cy += s.cy;
    }
    void operator-=(SIZE s)
    {
        cx -= s.cx;
        cy -= s.cy;
    }
    CSize operator+(SIZE s) const { return CSize(cx + s.cx, cy + s.cy); }
    CSize operator-(SIZE s) const { return CSize(cx - s.cx, cy - s.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

class CPoint : public tagPOINT
{
public:
    CPoint()
    {
        x = 0;
        y = 0;
    }
    CPoint(int px, int py)
    {
        x = px;
        y = py;
    }
    CPoint(POINT p)
    {
        x = p.x;
        y = p.y;
    }
    explicit CPoint(SIZE s)
    {
        x = s.cx;
        y = s.cy;
    }
    // The packed form of mouse messages: signed 16-bit coordinates.
    explicit CPoint(LPARAM packed)
    {
        // Coordinates can be negative, for instance on a monitor left of the primary one, so the
        // sign must survive: a low word of 0xFFFB gives x = -5, not 65531.
        x = (short)LOWORD(packed);
        y = (short)HIWORD(packed);
    }

    void Offset(int dx, int dy)
    {
        x += dx;
        y += dy;
    }
    void Offset(POINT p)
    {
        x += p.x;
        y += p.y;
    }
    void Offset(SIZE s)
    {
        x += s.cx;
        y += s.cy;
    }
    void SetPoint(int px, int py)
    {
        x = px;
        y = py;
    }

    bool operator==(POINT p) const { return x == p.x && y == p.y; }
    bool operator!=(POINT p) const { return !(*this == p); }
    void operator+=(SIZE s)
    {
        x += s.cx;
        y += s.cy;
    }
    void operator-=(SIZE s)
    {
        x -= s.cx;
        y -= s.cy;
    }
    void operator+=(POINT p)
    {
        x += p.x;
        y += p.y;
    }
    void operator-=(POINT p)
    {
        x -= p.x;
        y -= p.y;
    }
    CPoint operator+(SIZE s) const { return CPoint(x + s.cx, y + s.cy); }
    CPoint operator-(SIZE s) const { return CPoint(x - s.cx, y - s.cy); }
    CPoint operator+(POINT p) const { return CPoint(x + p.x, y + p.y); }
    // The difference of two points is a distance, hence a CSize: (30, 40) - (10, 15) gives (20,
    // 25). Subtracting a SIZE picks the other overload and yields a point.
    CSize operator-(POINT p) const { return CSize(x - p.x, y - p.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

// A rectangle held as four edges, with right and bottom just outside the area, so that right -
// left is the width. Constructors and moves store the edges as given and do not reorder them; call
// NormalizeRect when the corners may come in any order.
class CRect : public tagRECT
{
public:
    CRect() { left = top = right = bottom = 0; }
    CRect(int l, int t, int r, int b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    CRect(const RECT& r)
    {
        left = r.left;
        top = r.top;
        right = r.right;
        bottom = r.bottom;
    }
    // Reads through r without a test, so r must not be null.
    CRect(const RECT* r)
    {
        left = r->left;
        top = r->top;
        right = r->right;
        bottom = r->bottom;
    }
    CRect(POINT topLeft, SIZE size)
    {
        left = topLeft.x;
        top = topLeft.y;
        // Point (10, 20) with size (30, 5) gives right = 40 and bottom = 25.
        right = left + size.cx;
        bottom = top + size.cy;
    }
    CRect(POINT topLeft, POINT bottomRight)
    {
        left = topLeft.x;
        top = topLeft.y;
        right = bottomRight.x;
        bottom = bottomRight.y;
    }

    // Negative when the edges are swapped, as is Height.
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    // Relies on RECT holding left, top, right, bottom in that order, so that each pair lies in
    // memory like a POINT. The result is a reference into the rectangle: TopLeft().x = 5 sets
    // left.
    CPoint& TopLeft() { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }

    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Empty means no width or no height, while IsRectNull wants all four edges zero: (5, 5, 5, 9)
    // is empty but not null.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    BOOL IsRectNull() const { return left == 0 && right == 0 && top == 0 && bottom == 0; }
    // The right and bottom edges do not count as inside: (0, 0, 10, 10) contains (9, 9) but not
    // (10, 10). A rectangle with swapped edges contains no point.
    BOOL PtInRect(POINT p) const { return ::PtInRect(this, p); }
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRect(POINT topLeft, POINT bottomRight) { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void CopyRect(LPCRECT r) { ::CopyRect(this, r); }
    BOOL EqualRect(LPCRECT r) const { return ::EqualRect(this, r); }
    // Both opposite edges move, so the width grows by twice dx: (10, 10, 20, 20) inflated by (2,
    // 3) becomes (8, 7, 22, 23).
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(SIZE s) { ::InflateRect(this, s.cx, s.cy); }
    void InflateRect(int l, int t, int r, int b)
    {
        left -= l;
        top -= t;
        right += r;
        bottom += b;
    }
    void DeflateRect(int dx, int dy) { ::InflateRect(this, -dx, -dy); }
    void DeflateRect(SIZE s) { ::InflateRect(this, -s.cx, -s.cy); }
    void DeflateRect(int l, int t, int r, int b)
    {
        // Nothing stops the edges from crossing: a width of 10 deflated by 6 on each side turns
        // left 0 and right 10 into 6 and 4.
        left += l;
        top += t;
        right -= r;
        bottom -= b;
    }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(POINT p) { ::OffsetRect(this, p.x, p.y); }
    void OffsetRect(SIZE s) { ::OffsetRect(this, s.cx, s.cy); }
    void MoveToX(int x)
    {
        // right must be set first, because Width() still needs the old left. Edges 10 and 30 moved
        // to 100 give right = 20 + 100 = 120, then left = 100.
        right = Width() + x;
        left = x;
    }
    void MoveToY(int y)
    {
        // Same order as in MoveToX: Height() reads the old top.
        bottom = Height() + y;
        top = y;
    }
    void MoveToXY(int x, int y)
    {
        MoveToX(x);
        MoveToY(y);
    }
    void MoveToXY(POINT p) { MoveToXY(p.x, p.y); }
    void NormalizeRect()
    {
        // Each axis is swapped on its own: (30, 5, 10, 25) becomes (10, 5, 30, 25).
        if (left > right) {
            LONG t = left;
            left = right;
            right = t;
        }
        if (top > bottom) {
            LONG t = top;
            top = bottom;
            bottom = t;
        }
    }
    // Returns FALSE and leaves this rectangle all zero when a and b do not overlap.
    BOOL IntersectRect(LPCRECT a, LPCRECT b) { return ::IntersectRect(this, a, b); }
    BOOL UnionRect(LPCRECT a, LPCRECT b) { return ::UnionRect(this, a, b); }
    // The result must be a single rectangle, so b is cut away only where it spans a completely in
    // one direction; cutting a corner leaves a whole.
    BOOL SubtractRect(LPCRECT a, LPCRECT b) { return ::SubtractRect(this, a, b); }

    // Returns void, so an assignment from a plain RECT cannot be chained.
    void operator=(const RECT& r) { ::CopyRect(this, &r); }
    bool operator==(const RECT& r) const { return ::EqualRect(this, &r) != FALSE; }
    bool operator!=(const RECT& r) const { return !(*this == r); }
    void operator+=(POINT p) { OffsetRect(p); }
    void operator+=(SIZE s) { OffsetRect(s); }
    void operator-=(POINT p) { OffsetRect(-p.x, -p.y); }
    void operator-=(SIZE s) { OffsetRect(-s.cx, -s.cy); }
    // This rectangle is both source and destination; without an overlap it ends up all zero.
    void operator&=(const RECT& r) { ::IntersectRect(this, this, &r); }
    void operator|=(const RECT& r) { ::UnionRect(this, this, &r); }
    CRect operator+(POINT p) const
    {
        CRect r(*this);
        r.OffsetRect(p);
        return r;
    }
    CRect operator-(POINT p) const
    {
        CRect r(*this);
        r.OffsetRect(-p.x, -p.y);
        return r;
    }
    CRect operator+(SIZE s) const
    {
        CRect r(*this);
        r.OffsetRect(s);
        return r;
    }
    CRect operator-(SIZE s) const
    {
        CRect r(*this);
        r.OffsetRect(-s.cx, -s.cy);
        return r;
    }
    // (0, 0, 10, 10) & (5, 5, 20, 20) gives (5, 5, 10, 10).
    CRect operator&(const RECT& other) const
    {
        CRect r;
        ::IntersectRect(&r, this, &other);
        return r;
    }
    // Gives the smallest rectangle around both, including any gap between them: (0, 0, 10, 10) |
    // (20, 20, 30, 30) is (0, 0, 30, 30). An empty operand is ignored.
    CRect operator|(const RECT& other) const
    {
        CRect r;
        ::UnionRect(&r, this, &other);
        return r;
    }
};

// A new data member or virtual function would break the pointer conversions and the corner casts
// above; these checks stop the build when the size changes.
static_assert(sizeof(CRect) == sizeof(RECT), "CRect must stay layout-compatible with RECT");
static_assert(sizeof(CPoint) == sizeof(POINT), "CPoint must stay layout-compatible with POINT");
static_assert(sizeof(CSize) == sizeof(SIZE), "CSize must stay layout-compatible with SIZE");
