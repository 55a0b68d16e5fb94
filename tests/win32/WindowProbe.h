#pragma once

#include "ui/WindowTable.h"
#include "ui/win32/Dpi.h"

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace lindquay::test {

// A control's place and size relative to its parent's client area, or a top-level window's
// outer size, as the system reports them.
struct Placement {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const Placement&, const Placement&) = default;
};

inline Placement scaled(const Placement& place, UINT dpi) {
    return {scaledToDpi(place.left, dpi), scaledToDpi(place.top, dpi),
            scaledToDpi(place.width, dpi), scaledToDpi(place.height, dpi)};
}

// Where the window table puts the control, at the density given.
inline Placement placeInTable(const ControlLayout& control, UINT dpi) {
    return scaled({control.left, control.top, control.width, control.height}, dpi);
}

inline Placement placementOf(HWND control) {
    RECT frame{};
    GetWindowRect(control, &frame);
    POINT topLeft{frame.left, frame.top};
    if (HWND parent = GetParent(control);
        parent != nullptr && (GetWindowLongPtrW(control, GWL_STYLE) & WS_CHILD)) {
        ScreenToClient(parent, &topLeft);
    }
    return {topLeft.x, topLeft.y, frame.right - frame.left, frame.bottom - frame.top};
}

// The name a screen reader speaks for the control, or for one of the children its accessible
// object counts from 1 (a status bar's parts), as the system's accessibility layer gives it:
// the control's own accessible object when it answers for one, the system's standard one else.
inline std::wstring accessibleName(HWND control, long child = CHILDID_SELF) {
    IAccessible* accessible = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, OBJID_CLIENT, __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&accessible)))) {
        return L"(no accessible object)";
    }
    VARIANT which{};
    which.vt = VT_I4;
    which.lVal = child;
    BSTR name = nullptr;
    std::wstring result;
    if (SUCCEEDED(accessible->get_accName(which, &name)) && name != nullptr) {
        result = name;
        SysFreeString(name);
    }
    accessible->Release();
    return result;
}

} // namespace lindquay::test
