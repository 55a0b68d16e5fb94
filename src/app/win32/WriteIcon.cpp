// Draws the program's icon from its shapes (ui/ProgramIconShapes.h) and writes it as an .ico
// file of one image, 128 x 128 pixels at 32 bits per pixel. Runs on the build machine while the
// Windows program is built.
// usage: write-ico <file.ico>
#include "ui/ProgramIconShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using namespace lindquay;

constexpr int kSize = icon::kSize;
// Each pixel is sampled on a grid of 4 x 4 points, so edges are smooth.
constexpr int kSamples = 4;

// Each component runs from 0 to 1.
struct Colour {
    double red;
    double green;
    double blue;
};

using Shape = std::function<bool(double x, double y)>;

// The point is mapped into the unit circle around the ellipse's centre. With left 0 and width 10,
// the centre is 5 and x = 10 gives dx = 1, which lies on the edge and still counts as inside.
Shape ellipse(const icon::Ellipse& shape) {
    return [left = shape.left, top = shape.top, width = shape.width,
            height = shape.height](double x, double y) {
        const double dx = (x - (left + width / 2)) / (width / 2);
        const double dy = (y - (top + height / 2)) / (height / 2);
        return dx * dx + dy * dy <= 1.0;
    };
}

// The point is clamped into the rectangle shrunk by the radius and is inside when it lies within
// the radius of that clamped point. With left 0, width 20 and radius 4, the point (0.5, 0.5) is
// clamped to (4, 4); its squared distance of 24.5 exceeds 16, so the corner is cut.
Shape roundedRect(const icon::RoundedRect& shape) {
    return [left = shape.left, top = shape.top, width = shape.width, height = shape.height,
            radius = shape.radius](double x, double y) {
        if (x < left || x > left + width || y < top || y > top + height) {
            return false;
        }
        const double cx = std::clamp(x, left + radius, left + width - radius);
        const double cy = std::clamp(y, top + radius, top + height - radius);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    };
}

// The point is projected onto the segment with t held to 0..1, so the ends are round caps. It is
// inside when its distance to the nearest point of the segment is at most half the width.
Shape line(const icon::Stroke& stroke) {
    return [x1 = stroke.x1, y1 = stroke.y1, x2 = stroke.x2, y2 = stroke.y2,
            width = stroke.width](double x, double y) {
        const double lengthSquared = (x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1);
        const double t =
            std::clamp(((x - x1) * (x2 - x1) + (y - y1) * (y2 - y1)) / lengthSquared, 0.0, 1.0);
        const double px = x1 + t * (x2 - x1);
        const double py = y1 + t * (y2 - y1);
        return (x - px) * (x - px) + (y - py) * (y - py) <= width * width / 4;
    };
}

Shape unionOf(std::vector<Shape> shapes) {
    return [shapes = std::move(shapes)](double x, double y) {
        return std::any_of(shapes.begin(), shapes.end(),
                           [=](const Shape& shape) { return shape(x, y); });
    };
}

struct Layer {
    Shape shape;
    Colour colour;
};

// 0xRRGGBB to components: 0xFF8000 gives 1, 128/255 (about 0.502) and 0.
Colour hex(std::uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

// Little-endian, as both the ICO and the bitmap headers store their fields.
void put16(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <file.ico>\n", argv[0]);
        return 2;
    }
    std::vector<Shape> cloud;
    for (const icon::Ellipse& each : icon::kCloudEllipses) {
        cloud.push_back(ellipse(each));
    }
    cloud.push_back(roundedRect(icon::kCloudBase));
    // Layers are painted in this order, each over the ones before: the cloud lowest and the
    // folder's lines on top.
    std::vector<Layer> layers = {
        {unionOf(std::move(cloud)), hex(icon::kCloudColour)},
        {roundedRect(icon::kFolderTab), hex(icon::kFolderTabColour)},
        {roundedRect(icon::kFolderBody), hex(icon::kFolderBodyColour)},
    };
    for (const icon::Stroke& stroke : icon::kFolderLines) {
        layers.push_back({line(stroke), hex(icon::kFolderLineColour)});
    }

    // Premultiplied colour and coverage of each pixel, painted layer over layer.
    std::vector<std::array<double, 4>> pixels(kSize * kSize, {0, 0, 0, 0});
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            auto& pixel = pixels[static_cast<std::size_t>(y * kSize + x)];
            for (const Layer& layer : layers) {
                int inside = 0;
                for (int sy = 0; sy < kSamples; ++sy) {
                    for (int sx = 0; sx < kSamples; ++sx) {
                        // The samples sit at the centres of a 4 x 4 grid of sub-cells, at offsets
                        // 0.125, 0.375, 0.625 and 0.875 within the pixel.
                        inside += layer.shape(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples)
                                      ? 1
                                      : 0;
                    }
                }
                // Coverage of the pixel: 6 of the 16 samples inside give 0.375.
                const double alpha = static_cast<double>(inside) / (kSamples * kSamples);
                // The "over" operation on premultiplied values; indices 0 to 2 hold blue, green
                // and red to match the BGRA order written out.
                pixel[0] = layer.colour.blue * alpha + pixel[0] * (1 - alpha);
                pixel[1] = layer.colour.green * alpha + pixel[1] * (1 - alpha);
                pixel[2] = layer.colour.red * alpha + pixel[2] * (1 - alpha);
                pixel[3] = alpha + pixel[3] * (1 - alpha);
            }
        }
    }

    // The image: a bitmap header of double height (colour and mask), the rows bottom up in
    // straight (not premultiplied) BGRA, then a mask of zeros, as the alpha decides.
    std::vector<std::uint8_t> image;
    // The 40-byte bitmap info header: its size, then the width and the height, which is doubled
    // because an icon's bitmap also holds the mask.
    put32(image, 40);
    put32(image, kSize);
    put32(image, kSize * 2);
    put16(image, 1);
    put16(image, 32);
    // No compression, then image size, both resolutions and both colour counts, all left at zero.
    put32(image, 0);
    put32(image, 0);
    put32(image, 0);
    put32(image, 0);
    put32(image, 0);
    put32(image, 0);
    // Bitmap rows run from the bottom row up.
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; ++x) {
            const auto& pixel = pixels[static_cast<std::size_t>(y * kSize + x)];
            const double alpha = pixel[3];
            for (int channel = 0; channel < 3; ++channel) {
                // Back from premultiplied: 0.3 at alpha 0.375 gives 0.8, written as 204. Pixels
                // with no coverage are written black.
                const double straight = alpha > 0 ? pixel[channel] / alpha : 0;
                image.push_back(static_cast<std::uint8_t>(std::lround(straight * 255)));
            }
            image.push_back(static_cast<std::uint8_t>(std::lround(alpha * 255)));
        }
    }
    // The mask takes 1 bit per pixel, so a row of 128 pixels takes 16 bytes; that is already a
    // multiple of 4, so no padding is needed, and the whole mask is 2048 bytes.
    image.insert(image.end(), kSize * (kSize / 8), 0);

    std::vector<std::uint8_t> file;
    put16(file, 0); // reserved
    put16(file, 1); // an icon
    put16(file, 1); // one image
    // Width and height each fit one byte at 128.
    file.push_back(static_cast<std::uint8_t>(kSize));
    file.push_back(static_cast<std::uint8_t>(kSize));
    file.push_back(0); // no palette
    file.push_back(0);
    put16(file, 1);  // planes
    put16(file, 32); // bits per pixel
    // The directory entry: the image's byte count, then its offset, which is the 6-byte file
    // header plus the one 16-byte entry.
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 6 + 16);
    file.insert(file.end(), image.begin(), image.end());

    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()),
              static_cast<std::streamsize>(file.size()));
    // A file that could not be opened also leaves the stream failed, so that case ends here with 1
    // too.
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
