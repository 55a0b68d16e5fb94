#pragma once

#include <cstdint>

// The shapes of the program's icon, for both toolkits' painters: a cloud over a folder, the
// drive above and its local mirror below, on a square of kSize pixels, painted in the order
// given. Header only and with no dependencies: the Windows build draws the icon with a small
// program of the build machine.
namespace lindquay::icon {

inline constexpr int kSize = 128;

struct Ellipse {
    double left;
    double top;
    double width;
    double height;
};

struct RoundedRect {
    double left;
    double top;
    double width;
    double height;
    double radius;
};

// A straight stroke with round ends.
struct Stroke {
    double x1;
    double y1;
    double x2;
    double y2;
    double width;
};

// Colours as 0xRRGGBB.
// The cloud: the union of three ellipses over a rounded base.
inline constexpr Ellipse kCloudEllipses[] = {{18, 18, 44, 40}, {44, 6, 52, 52}, {76, 24, 36, 34}};
inline constexpr RoundedRect kCloudBase{18, 38, 94, 20, 10};
inline constexpr std::uint32_t kCloudColour = 0x3d8bfd;
// The folder: its tab, then its body over it.
inline constexpr RoundedRect kFolderTab{14, 62, 44, 16, 5};
inline constexpr std::uint32_t kFolderTabColour = 0xf2b134;
inline constexpr RoundedRect kFolderBody{14, 70, 100, 50, 7};
inline constexpr std::uint32_t kFolderBodyColour = 0xf7c54d;
// Two lines of writing on the folder.
inline constexpr Stroke kFolderLines[] = {{34, 88, 94, 88, 5}, {34, 102, 78, 102, 5}};
inline constexpr std::uint32_t kFolderLineColour = 0x8a5a00;

} // namespace lindquay::icon
