// Draws the program's icon and its two logos and writes each as a PNG file,
// plus one header that carries the PNG bytes, so the images are built into
// the program. Shapes are filled with 4x4 supersampling for smooth edges.
//
// usage: gen_icons <output folder> <header path>

#include <zlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 1. Colours passed to Canvas::Fill are straight, while the pixels a Canvas
// stores are already multiplied by their alpha, so the two kinds must not be mixed.
struct Colour {
    double r, g, b, a;
};

// Width and height of each image in pixels. The drawing functions use absolute coordinates on this
// grid, so changing it alone does not rescale the shapes.
constexpr int kSize = 64;
constexpr int kSamples = 4;

// A square image built up by successive Fill calls, where later shapes cover earlier ones. Pixels
// lie row by row from the top, with y growing downwards.
class Canvas {
public:
    Canvas() : pixels_(kSize * kSize, Colour{0, 0, 0, 0}) {}

    // Composites colour over the canvas wherever inside() holds, weighted by
    // the share of the pixel's samples that fall inside.
    void Fill(const std::function<bool(double, double)>& inside, Colour colour)
    {
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x) {
                int hits = 0;
                // Samples sit at the centres of a 4x4 grid inside the pixel, at offsets 0.125,
                // 0.375, 0.625 and 0.875 on each axis.
                for (int sy = 0; sy < kSamples; ++sy)
                    for (int sx = 0; sx < kSamples; ++sx)
                        hits += inside(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                // Coverage scales the alpha: 8 hits of 16 with an alpha of 0.5 blend at 0.25.
                // colour.a is a double, so the division keeps its fraction.
                if (hits)
                    Blend(pixels_[y * kSize + x], colour, colour.a * hits / (kSamples * kSamples));
            }
        }
    }

    std::vector<unsigned char> Rgba() const
    {
        std::vector<unsigned char> bytes;
        bytes.reserve(pixels_.size() * 4);
        for (const Colour& p : pixels_) {
            // PNG stores straight alpha, so the premultiplication is undone here. An untouched
            // pixel has alpha 0 and is divided by 1 instead, which avoids 0/0 and gives four zero
            // bytes.
            double a = p.a > 0 ? p.a : 1;
            for (double c : {p.r / a, p.g / a, p.b / a, p.a})
                bytes.push_back(static_cast<unsigned char>(std::lround(std::fmin(1.0, std::fmax(0.0, c)) * 255)));
        }
        return bytes;
    }

private:
    // Premultiplied "over".
    static void Blend(Colour& dst, Colour src, double alpha)
    {
        // src is straight and dst premultiplied. White at alpha 0.5 over an empty pixel stores 0.5
        // in all four fields, and Rgba() later divides the colour back to 1.
        dst.r = src.r * alpha + dst.r * (1 - alpha);
        dst.g = src.g * alpha + dst.g * (1 - alpha);
        dst.b = src.b * alpha + dst.b * (1 - alpha);
        dst.a = alpha + dst.a * (1 - alpha);
    }

    std::vector<Colour> pixels_;
};

// Canvas::Fill weights by coverage itself, so colours are given unweighted.
Colour Straight(int r, int g, int b, double a = 1)
{
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

std::function<bool(double, double)> Circle(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

std::function<bool(double, double)> Ring(double cx, double cy, double inner, double outer)
{
    // Squared distances are compared with squared radii, which needs no square root. Both edges
    // belong to the ring.
    return [=](double x, double y) {
        double d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        return d <= outer * outer && d >= inner * inner;
    };
}

std::function<bool(double, double)> Rect(double x0, double y0, double x1, double y1)
{
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

std::function<bool(double, double)> RoundRect(double x0, double y0, double x1, double y1, double r)
{
    return [=](double x, double y) {
        if (x < x0 || x > x1 || y < y0 || y > y1)
            return false;
        // Clamping gives the nearest point of the rectangle inset by r, so the distance test trims
        // only the corners. r must not exceed half of either side, or the inset rectangle turns
        // inside out. At exactly half, as for a bar 3 high with r 1.5, the ends become half
        // circles.
        double cx = std::fmin(std::fmax(x, x0 + r), x1 - r);
        double cy = std::fmin(std::fmax(y, y0 + r), y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
}

// A regular polygon with the given number of corners, the first one at angle.
std::function<bool(double, double)> Polygon(double cx, double cy, double r, int corners, double angle)
{
    return [=](double x, double y) {
        const double step = 2 * M_PI / corners;
        for (int i = 0; i < corners; ++i) {
            double a0 = angle + i * step, a1 = a0 + step;
            double ax = cx + r * std::cos(a0), ay = cy + r * std::sin(a0);
            double bx = cx + r * std::cos(a1), by = cy + r * std::sin(a1);
            // The cross product tells on which side of the edge from a to b the point lies.
            // Corners advance by increasing angle, so the centre gives a positive value for every
            // edge, and one negative value puts the point outside.
            if ((bx - ax) * (y - ay) - (by - ay) * (x - ax) < 0)
                return false;
        }
        return true;
    };
}

// The program: a page whose upper half holds braille cells and whose lower
// half holds lines of print, as the two panes do.
Canvas DrawAppIcon()
{
    Canvas c;
    c.Fill(RoundRect(2, 2, 62, 62, 10), Straight(0x1d, 0x4f, 0x91));
    c.Fill(RoundRect(9, 7, 55, 57, 4), Straight(0xfb, 0xfa, 0xf5));
    c.Fill(Rect(9, 31.5, 55, 32.5), Straight(0x1d, 0x4f, 0x91, 0.5));
    // "kal" in braille: dots 1-2-3 down the left of a cell, 4-5-6 down the right.
    const int cells[3][6] = {{1, 0, 1, 0, 0, 0}, {1, 0, 0, 0, 0, 0}, {1, 1, 1, 0, 0, 0}};
    for (int cell = 0; cell < 3; ++cell) {
        for (int dot = 0; dot < 6; ++dot) {
            // Dots are numbered down the left column and then the right. In cell 1, dot 4 has
            // column 1 and row 1, which gives x = 16 + 14 + 6 = 36 and y = 13 + 6 = 19.
            double x = 16 + cell * 14 + (dot / 3) * 6;
            double y = 13 + (dot % 3) * 6;
            if (cells[cell][dot])
                c.Fill(Circle(x, y, 2.4), Straight(0x1d, 0x4f, 0x91));
            else
                c.Fill(Circle(x, y, 1.1), Straight(0x9a, 0xa8, 0xbd));
        }
    }
    for (int line = 0; line < 3; ++line) {
        // The last line stops short, like the end of a paragraph.
        double right = line == 2 ? 38 : 49;
        c.Fill(RoundRect(15, 37 + line * 7, right, 40 + line * 7, 1.5), Straight(0x33, 0x33, 0x33));
    }
    return c;
}

// The first maker's mark: an orange disc with a broken white ring around a
// dot, open towards the upper right.
Canvas DrawOrvaneLogo()
{
    Canvas c;
    c.Fill(Circle(32, 32, 30), Straight(0xe0, 0x6c, 0x1f));
    auto ring = Ring(32, 32, 14, 21);
    // Since y grows downwards, x > 32 with y < 32 is the upper right quadrant. The small dot drawn
    // next is centred in that gap, about 17 from the middle and so between the radii 14 and 21.
    c.Fill([ring](double x, double y) { return ring(x, y) && !(x > 32 && y < 32); }, Straight(0xff, 0xff, 0xff));
    c.Fill(Circle(44, 20, 3.5), Straight(0xff, 0xff, 0xff));
    c.Fill(Circle(32, 32, 6), Straight(0xff, 0xff, 0xff));
    return c;
}

// The second maker's mark: a teal hexagon with a white T over three dots.
Canvas DrawTesmarLogo()
{
    Canvas c;
    // Starting at -M_PI / 2 puts a corner at the top. The smaller, lighter hexagon drawn over this
    // one leaves it visible as a border.
    c.Fill(Polygon(32, 32, 31, 6, -M_PI / 2), Straight(0x12, 0x80, 0x7a));
    c.Fill(Polygon(32, 32, 26, 6, -M_PI / 2), Straight(0x17, 0x9d, 0x96));
    c.Fill(RoundRect(17, 15, 47, 22, 2), Straight(0xff, 0xff, 0xff));
    c.Fill(RoundRect(28.5, 15, 35.5, 40, 2), Straight(0xff, 0xff, 0xff));
    for (int dot = 0; dot < 3; ++dot)
        c.Fill(Circle(22 + dot * 10, 47, 3), Straight(0xff, 0xff, 0xff));
    return c;
}

// Appends v with the highest byte first, the order PNG uses for its integers.
void PutU32(std::vector<unsigned char>& out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<unsigned char>(v >> shift));
}

// The length counts only the data, while the checksum covers type and data, hence start is taken
// after the length is written. type must hold at least four characters.
void PutChunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

bool EncodePng(const Canvas& canvas, std::vector<unsigned char>& png)
{
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    png.assign(kSignature, kSignature + 8);
    std::vector<unsigned char> header;
    PutU32(header, kSize);
    PutU32(header, kSize);
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, no interlace
    PutChunk(png, "IHDR", header);

    std::vector<unsigned char> rgba = canvas.Rgba();
    std::vector<unsigned char> raw;
    for (int y = 0; y < kSize; ++y) {
        // Each row needs its own filter byte, so a row takes 1 + 64 * 4 = 257 bytes.
        raw.push_back(0);  // no filter
        raw.insert(raw.end(), rgba.begin() + y * kSize * 4, rgba.begin() + (y + 1) * kSize * 4);
    }
    // packedSize goes in as the buffer's capacity, a worst-case bound, and comes back as the
    // length used. Without the resize below, the chunk would carry unused bytes.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK)
        return false;
    packed.resize(packedSize);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", {});
    return true;
}

bool WriteFile(const std::string& path, const std::string& text)
{
    // Binary mode keeps the PNG bytes from being altered by newline translation on Windows.
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // fclose comes first so that the file is closed even after a short write. Its result counts
    // too, because buffered data may fail to reach the disk only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_icons <output folder> <header path>\n");
        return 2;
    }
    // The canvases are drawn while this array is initialised, before any file is written.
    struct Image {
        const char* name;
        const char* symbol;
        Canvas canvas;
    } images[] = {
        {"app_icon", "kAppIconPng", DrawAppIcon()},
        {"orvane_logo", "kOrvaneLogoPng", DrawOrvaneLogo()},
        {"tesmar_logo", "kTesmarLogoPng", DrawTesmarLogo()},
    };
    std::string header = "// Generated by gen_icons: the program's icon and logos as PNG bytes.\n"
                         "#pragma once\n\n";
    // A failure returns at once: PNG files already written stay, but the header is not touched,
    // since it is written only after all images succeed.
    for (const Image& image : images) {
        std::vector<unsigned char> png;
        if (!EncodePng(image.canvas, png)) {
            std::fprintf(stderr, "gen_icons: cannot compress %s\n", image.name);
            return 1;
        }
        std::string pngPath = std::string(argv[1]) + "/" + image.name + ".png";
        // Building the string from iterators keeps the zero bytes, which a C string would stop at.
        if (!WriteFile(pngPath, std::string(png.begin(), png.end()))) {
            std::fprintf(stderr, "gen_icons: cannot write %s\n", pngPath.c_str());
            return 1;
        }
        // static gives each source file that includes the header its own copy, so there are no
        // duplicate definitions at link time.
        header += "static const unsigned char " + std::string(image.symbol) + "[] = {";
        for (size_t i = 0; i < png.size(); ++i) {
            if (i % 16 == 0)
                header += "\n   ";
            char byte[8];
            // The longest text is " 255,", five characters and a terminator, so it fits the
            // buffer.
            std::snprintf(byte, sizeof byte, " %u,", png[i]);
            header += byte;
        }
        header += "\n};\n\n";
    }
    if (!WriteFile(argv[2], header)) {
        std::fprintf(stderr, "gen_icons: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
