#include "model/map_match.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace varnholt {

namespace {

// The pyramid's coarsest level where a template still has this many pixels
// a side is searched whole; finer levels only near what it found.
constexpr int MinTemplate = 8;
constexpr int MaxLevel = 5;
// Zooms tried over the whole image; the best is then refined. Steps of a
// half octave: a template a quarter octave off still peaks at the coarse
// level, and five full searches keep a match at full-screen size quick.
constexpr std::array<double, 5> CoarseLog2Scales = {0.0, 0.5, -0.5, 1.0, -1.0};
// Places kept at each zoom: a small template peaks in many places, and must
// not crowd out the other zooms' few.
constexpr int CoarseCandidates = 4;
constexpr double CoarseFloor = 0.3;
// A pure pan keeps every stored length exact (the points move by whole
// pixels), so a zoom is taken only where it matches clearly better.
constexpr double ZoomGain = 0.02;
constexpr double MinLog2Zoom = 0.03;
// A parabola through three samples of a correlation peak is off by up to
// about a tenth of a pixel; the estimate from the peak's width comes on top.
constexpr double FitBias = 0.15;

struct Gray {
    int w = 0, h = 0;
    std::vector<float> v;
    float At(int x, int y) const { return v[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)]; }
};

float LumaOf(std::uint32_t rgb) {
    const float r = static_cast<float>((rgb >> 16) & 0xFF);
    const float g = static_cast<float>((rgb >> 8) & 0xFF);
    const float b = static_cast<float>(rgb & 0xFF);
    return 0.299f * r + 0.587f * g + 0.114f * b;
}

Gray Luma(const ScreenImage& image) {
    Gray g{image.width, image.height, std::vector<float>(image.pixels.size())};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) g.v[i] = LumaOf(image.pixels[i]);
    return g;
}

// A mark over the map, drawn in MarkColor at the overlay's opacity, leaves
// green and blue at most 155 and red at least 100 above them; the tint
// alone keeps green and blue above red but for strongly red map features,
// which are lost with the marks at no harm.
float ValidityOf(std::uint32_t rgb) {
    const int r = static_cast<int>((rgb >> 16) & 0xFF);
    const int g = static_cast<int>((rgb >> 8) & 0xFF);
    const int b = static_cast<int>(rgb & 0xFF);
    return r - std::max(g, b) >= 90 ? 0.0f : 1.0f;
}

Gray Validity(const ScreenImage& image) {
    Gray g{image.width, image.height, std::vector<float>(image.pixels.size())};
    for (std::size_t i = 0; i < image.pixels.size(); ++i) g.v[i] = ValidityOf(image.pixels[i]);
    return g;
}

// Level n's pixel k covers level 0's pixels [k 2^n, (k + 1) 2^n).
Gray Half(const Gray& g) {
    Gray h{g.w / 2, g.h / 2, {}};
    h.v.resize(static_cast<std::size_t>(h.w) * static_cast<std::size_t>(h.h));
    for (int y = 0; y < h.h; ++y)
        for (int x = 0; x < h.w; ++x)
            h.v[static_cast<std::size_t>(y) * static_cast<std::size_t>(h.w) + static_cast<std::size_t>(x)] =
                0.25f * (g.At(2 * x, 2 * y) + g.At(2 * x + 1, 2 * y) + g.At(2 * x, 2 * y + 1) +
                         g.At(2 * x + 1, 2 * y + 1));
    return h;
}

std::vector<Gray> Pyramid(Gray base, int levels) {
    std::vector<Gray> p;
    p.push_back(std::move(base));
    while (static_cast<int>(p.size()) <= levels && p.back().w >= 2 * MinTemplate && p.back().h >= 2 * MinTemplate)
        p.push_back(Half(p.back()));
    return p;
}

// Sums over rectangles in constant time, for each window's variance.
struct Integral {
    int w = 0;
    std::vector<double> s, s2;
    explicit Integral(const Gray& g) : w(g.w + 1) {
        s.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(g.h + 1), 0.0);
        s2 = s;
        for (int y = 0; y < g.h; ++y) {
            double row = 0, row2 = 0;
            for (int x = 0; x < g.w; ++x) {
                const double v = g.At(x, y);
                row += v;
                row2 += v * v;
                s[Index(x + 1, y + 1)] = s[Index(x + 1, y)] + row;
                s2[Index(x + 1, y + 1)] = s2[Index(x + 1, y)] + row2;
            }
        }
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x);
    }
    static double Box(const std::vector<double>& t, std::size_t a, std::size_t b, std::size_t c, std::size_t d) {
        return t[d] - t[b] - t[c] + t[a];
    }
    std::pair<double, double> Sums(int x, int y, int tw, int th) const {
        const std::size_t a = Index(x, y), b = Index(x + tw, y), c = Index(x, y + th), d = Index(x + tw, y + th);
        return {Box(s, a, b, c, d), Box(s2, a, b, c, d)};
    }
};

// An image of the pyramid; the sums only where the whole level is searched,
// elsewhere the few windows tried are summed as they are correlated.
struct Level {
    const Gray& image;
    std::optional<Integral> sums;
};

// The patch resampled to how it would show at a zoom and pyramid level:
// zero mean over its valid pixels, 0 at the others, so those add nothing.
struct Template {
    int w = 0, h = 0;
    std::vector<float> t;
    std::vector<float> valid;  // 1 where the patch had a pixel of the map, else 0
    int count = 0;             // of valid pixels
    double norm = 0;
    double contrast = 0;  // standard deviation over the valid pixels
    SubPixel centre;      // the patch's centre, in the template's pixels
};

double Bilinear(const Gray& g, double x, double y) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    if (x0 < 0 || y0 < 0 || x0 + 1 >= g.w || y0 + 1 >= g.h) {
        // The last row and column are sampled without a neighbour beyond.
        const int cx = std::clamp(static_cast<int>(std::lround(x)), 0, g.w - 1);
        const int cy = std::clamp(static_cast<int>(std::lround(y)), 0, g.h - 1);
        if (x < -0.5 || y < -0.5 || x > g.w - 0.5 || y > g.h - 0.5) return -1;
        return g.At(cx, cy);
    }
    const double fx = x - x0, fy = y - y0;
    const double top = g.At(x0, y0) * (1 - fx) + g.At(x0 + 1, y0) * fx;
    const double bottom = g.At(x0, y0 + 1) * (1 - fx) + g.At(x0 + 1, y0 + 1) * fx;
    return top * (1 - fy) + bottom * fy;
}

// Where level n's pixel coordinate lies in level 0's, and back.
double ToBase(double v, int n) { return v * (1 << n) + ((1 << n) - 1) / 2.0; }
double FromBase(double v, int n) { return (v - ((1 << n) - 1) / 2.0) / (1 << n); }

class Patch {
public:
    explicit Patch(const ScreenImage& image)
        : luma_(Pyramid(Luma(image), MaxLevel + 2)), valid_(Pyramid(Validity(image), MaxLevel + 2)),
          w_(image.width), h_(image.height) {}

    int Width() const { return w_; }
    int Height() const { return h_; }
    SubPixel Centre() const { return {(w_ - 1) / 2.0, (h_ - 1) / 2.0}; }

    // Template at log2 zoom z on pyramid level n, made once for each.
    const Template& At(double z, int n) {
        auto& slot = cache_[{z, n}];
        if (slot.w == 0) slot = Make(z, n);
        return slot;
    }

    // The template's side at this zoom and level.
    int Side(double z, int n, int base) const {
        return std::max(1, static_cast<int>(std::lround(base * std::exp2(z) / (1 << n))));
    }

private:
    std::vector<Gray> luma_, valid_;
    int w_, h_;
    std::map<std::pair<double, int>, Template> cache_;

    Template Make(double z, int n) const {
        const double f = std::exp2(z) / (1 << n);  // template pixels per patch pixel
        // Read from the patch level nearest above the template's resolution,
        // so that shrinking it averages rather than skips.
        int j = f < 1 ? static_cast<int>(std::floor(-std::log2(f))) : 0;
        j = std::min(j, static_cast<int>(luma_.size()) - 1);
        const Gray& src = luma_[static_cast<std::size_t>(j)];
        const Gray& ok = valid_[static_cast<std::size_t>(j)];
        const double fj = f * (1 << j);
        Template t;
        t.w = Side(z, n, w_);
        t.h = Side(z, n, h_);
        t.centre = {(t.w - 1) / 2.0, (t.h - 1) / 2.0};
        const SubPixel c{FromBase(Centre().x, j), FromBase(Centre().y, j)};
        t.t.assign(static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h), 0.0f);
        std::vector<float>& valid = t.valid;
        valid.assign(t.t.size(), 0.0f);
        double sum = 0;
        int& count = t.count;
        for (int v = 0; v < t.h; ++v)
            for (int u = 0; u < t.w; ++u) {
                const double x = (u - t.centre.x) / fj + c.x, y = (v - t.centre.y) / fj + c.y;
                const double okHere = Bilinear(ok, x, y);
                if (okHere < 0.5) continue;
                const std::size_t i = static_cast<std::size_t>(v) * static_cast<std::size_t>(t.w) + static_cast<std::size_t>(u);
                t.t[i] = static_cast<float>(Bilinear(src, x, y));
                valid[i] = 1;
                sum += t.t[i];
                ++count;
            }
        if (count == 0) return t;
        const double mean = sum / count;
        double ss = 0;
        for (std::size_t i = 0; i < t.t.size(); ++i) {
            if (valid[i] == 0) continue;
            t.t[i] = static_cast<float>(t.t[i] - mean);
            ss += static_cast<double>(t.t[i]) * t.t[i];
        }
        t.norm = std::sqrt(ss);
        t.contrast = std::sqrt(ss / count);
        return t;
    }
};

constexpr double NoScore = -2;

// Eight sums side by side: the compiler may not reorder one float sum, and
// eight fill a vector register without it.
float Dot(const float* a, const float* b, int n) {
    float acc[8] = {};
    int i = 0;
    for (; i + 8 <= n; i += 8)
        for (int k = 0; k < 8; ++k) acc[k] += a[i + k] * b[i + k];
    float sum = 0;
    for (; i < n; ++i) sum += a[i] * b[i];
    for (float v : acc) sum += v;
    return sum;
}

double Ncc(const Level& l, const Template& t, int x, int y) {
    if (x < 0 || y < 0 || x + t.w > l.image.w || y + t.h > l.image.h || t.norm <= 0) return NoScore;
    // Where the whole level is searched, the windows' sums take in the
    // patch's left-out pixels too; the few windows correlated elsewhere, the
    // final ones among them, are summed over the patch's valid pixels only.
    const double n = l.sums ? static_cast<double>(t.w) * t.h : t.count;
    // A flat window matches nothing: no structure, no evidence.
    const double flat = 1e-6 * n;
    double s = 0, s2 = 0;
    if (l.sums) {
        std::tie(s, s2) = l.sums->Sums(x, y, t.w, t.h);
        if (s2 - s * s / n <= flat) return 0;
    }
    double dot = 0;
    for (int v = 0; v < t.h; ++v) {
        const float* row = &l.image.v[static_cast<std::size_t>(y + v) * static_cast<std::size_t>(l.image.w) + static_cast<std::size_t>(x)];
        const float* tr = &t.t[static_cast<std::size_t>(v) * static_cast<std::size_t>(t.w)];
        dot += Dot(tr, row, t.w);
        if (!l.sums) {
            const float* in = &t.valid[static_cast<std::size_t>(v) * static_cast<std::size_t>(t.w)];
            float rs = 0, rs2 = 0;
            for (int u = 0; u < t.w; ++u) {
                const float r = in[u] * row[u];
                rs += r, rs2 += r * row[u];
            }
            s += rs, s2 += rs2;
        }
    }
    const double var = s2 - s * s / n;
    if (var <= flat) return 0;
    return dot / (t.norm * std::sqrt(var));
}

struct Peak {
    double score = NoScore;
    int x = 0, y = 0;  // the template's top-left on its level
    double z = 0;
    int level = 0;
    SubPixel BaseCentre(const Template& t) const {
        return {ToBase(x + t.centre.x, level), ToBase(y + t.centre.y, level)};
    }
};

// The best place within `radius` of a template top-left.
Peak Around(const Level& l, const Template& t, Peak p, int radius) {
    Peak best = p;
    best.score = NoScore;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const double s = Ncc(l, t, p.x + dx, p.y + dy);
            if (s > best.score) best.score = s, best.x = p.x + dx, best.y = p.y + dy;
        }
    return best;
}

class Search {
public:
    Search(Patch patch, const ScreenImage& after) : patch_(std::move(patch)), images_(Pyramid(Luma(after), MaxLevel)) {
        for (const Gray& g : images_) levels_.push_back({g, std::nullopt});
    }

    Patch& PatchOf() { return patch_; }
    int Levels() const { return static_cast<int>(levels_.size()); }

    // The coarsest level whose template keeps MinTemplate pixels a side.
    int CoarseLevel(double z) const {
        int n = 0;
        while (n + 1 < Levels() && std::min(patch_.Side(z, n + 1, patch_.Width()), patch_.Side(z, n + 1, patch_.Height())) >= MinTemplate)
            ++n;
        return n;
    }

    // Every local maximum of the correlation over the whole coarse level.
    std::vector<Peak> Coarse(double z) {
        const int n = CoarseLevel(z);
        Level& l = levels_[static_cast<std::size_t>(n)];
        if (!l.sums) l.sums.emplace(l.image);
        const Template& t = patch_.At(z, n);
        const int nx = l.image.w - t.w + 1, ny = l.image.h - t.h + 1;
        std::vector<Peak> out;
        if (nx <= 0 || ny <= 0 || t.norm <= 0) return out;
        std::vector<double> map(static_cast<std::size_t>(nx) * static_cast<std::size_t>(ny));
        auto at = [&](int x, int y) -> double& { return map[static_cast<std::size_t>(y) * static_cast<std::size_t>(nx) + static_cast<std::size_t>(x)]; };
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) at(x, y) = Ncc(l, t, x, y);
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                const double s = at(x, y);
                if (s < CoarseFloor) continue;
                bool top = true;
                for (int dy = -1; dy <= 1 && top; ++dy)
                    for (int dx = -1; dx <= 1 && top; ++dx) {
                        if ((dx || dy) && x + dx >= 0 && y + dy >= 0 && x + dx < nx && y + dy < ny)
                            top = at(x + dx, y + dy) < s || (at(x + dx, y + dy) == s && (dy > 0 || (dy == 0 && dx > 0)));
                    }
                if (top) out.push_back({s, x, y, z, n});
            }
        return out;
    }

    // Down the pyramid to level 0, near the place found above.
    Peak Refine(Peak p) {
        while (p.level > 0) {
            const Template& from = patch_.At(p.z, p.level);
            const SubPixel c{2 * (p.x + from.centre.x) + 0.5, 2 * (p.y + from.centre.y) + 0.5};
            --p.level;
            const Template& t = patch_.At(p.z, p.level);
            p.x = static_cast<int>(std::lround(c.x - t.centre.x));
            p.y = static_cast<int>(std::lround(c.y - t.centre.y));
            p = Around(levels_[static_cast<std::size_t>(p.level)], t, p, 2);
        }
        return p;
    }

    // The same place at another zoom, on level 0.
    Peak AtZoom(const Peak& p, double z, int radius) {
        const SubPixel c = p.BaseCentre(patch_.At(p.z, 0));
        const Template& t = patch_.At(z, 0);
        Peak q{NoScore, static_cast<int>(std::lround(c.x - t.centre.x)), static_cast<int>(std::lround(c.y - t.centre.y)), z, 0};
        return Around(levels_[0], t, q, radius);
    }

    // The best zoom near a level-0 place, a sixteenth of an octave apart over
    // the coarse step (the correlation has side peaks in zoom): scanned on a
    // coarser level, where it is cheap, and taken back to level 0.
    Peak ScanZoom(const Peak& p) {
        const int n = std::min(2, Levels() - 1);
        const SubPixel c = p.BaseCentre(patch_.At(p.z, 0));
        double bestZ = p.z, bestScore = NoScore;
        for (int k = -4; k <= 4; ++k) {
            const double z = p.z + k / 16.0;
            if (z < -1.1 || z > 1.1) continue;
            const Template& t = patch_.At(z, n);
            Peak q{NoScore, static_cast<int>(std::lround(FromBase(c.x, n) - t.centre.x)),
                   static_cast<int>(std::lround(FromBase(c.y, n) - t.centre.y)), z, n};
            q = Around(levels_[static_cast<std::size_t>(n)], t, q, 2);
            if (q.score > bestScore) bestScore = q.score, bestZ = z;
        }
        if (bestZ == p.z) return p;
        const Peak r = AtZoom(p, bestZ, 4);
        return r.score > p.score ? r : p;
    }

    const Level& Base() const { return levels_[0]; }

private:
    Patch patch_;
    std::vector<Gray> images_;
    std::vector<Level> levels_;
};

double Distance(SubPixel a, SubPixel b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The vertex of a parabola through three samples, as an offset from the
// middle one, kept within half a pixel of it.
double Vertex(double minus, double mid, double plus) {
    const double d = minus - 2 * mid + plus;
    if (!(d < 0)) return 0;
    return std::clamp((minus - plus) / (2 * d), -0.5, 0.5);
}

}  // namespace

ScreenImage PatchAround(const ScreenImage& screen, ScreenPoint p, int radius) {
    const int x0 = std::max(0, p.x - screen.origin.x - radius), y0 = std::max(0, p.y - screen.origin.y - radius);
    const int x1 = std::min(screen.width, p.x - screen.origin.x + radius + 1);
    const int y1 = std::min(screen.height, p.y - screen.origin.y + radius + 1);
    ScreenImage out;
    if (x1 <= x0 || y1 <= y0) return out;
    out.origin = {screen.origin.x + x0, screen.origin.y + y0};
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.pixels.reserve(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = y0; y < y1; ++y) {
        const auto row = screen.pixels.begin() + static_cast<std::ptrdiff_t>(y) * screen.width;
        out.pixels.insert(out.pixels.end(), row + x0, row + x1);
    }
    return out;
}

MapMatch FindPatch(const ScreenImage& patchImage, ScreenPoint point, const ScreenImage& after) {
    MapMatch result;
    if (patchImage.width < MinTemplate || patchImage.height < MinTemplate || after.width < patchImage.width ||
        after.height < patchImage.height)
        return result;
    Patch followed(patchImage);
    if (followed.At(0, 0).contrast < MinPatchContrast) {
        result.refusal = MatchRefusal::Blank;
        return result;
    }
    Search search(std::move(followed), after);
    Patch& patch = search.PatchOf();

    // The best few places at each zoom, each followed to full resolution.
    const double apart = std::min(patch.Width(), patch.Height()) / 4.0;
    std::vector<Peak> refined;
    for (double z : CoarseLog2Scales) {
        std::vector<Peak> coarse = search.Coarse(z);
        std::sort(coarse.begin(), coarse.end(), [](const Peak& a, const Peak& b) { return a.score > b.score; });
        std::vector<SubPixel> places;
        for (const Peak& p : coarse) {
            if (static_cast<int>(places.size()) == CoarseCandidates) break;
            const SubPixel c = p.BaseCentre(patch.At(p.z, p.level));
            if (std::any_of(places.begin(), places.end(), [&](SubPixel q) { return Distance(c, q) < apart; })) continue;
            places.push_back(c);
            refined.push_back(search.ScanZoom(search.Refine(p)));
        }
    }
    if (refined.empty()) return result;
    std::sort(refined.begin(), refined.end(), [](const Peak& a, const Peak& b) { return a.score > b.score; });
    Peak best = refined[0];

    // The zoom, from the scan's, halving the step. A pure pan stays one
    // unless a zoom matches clearly better.
    const Peak unzoomed = best.z == 0 ? best : search.AtZoom(best, 0, 3);
    for (double step = 1.0 / 32; step > 1.0 / 512; step /= 2) {
        for (double z : {best.z - step, best.z + step}) {
            const Peak q = search.AtZoom(best, z, 2);
            if (q.score > best.score) best = q;
        }
    }
    const bool zoomed = std::abs(best.z) >= MinLog2Zoom && best.score > unzoomed.score + ZoomGain;
    if (!zoomed) best = unzoomed;
    // How sharply the correlation falls off the zoom found, as for the
    // place below.
    double zoomSpread = 0;
    if (zoomed) {
        constexpr double h = 1.0 / 16;
        const double fall = 2 * best.score - search.AtZoom(best, best.z - h, 5).score - search.AtZoom(best, best.z + h, 5).score;
        zoomSpread = fall > 1e-9 ? std::sqrt(2 * std::max(1 - best.score, 0.005) / (fall / (h * h)))
                                 : std::numeric_limits<double>::infinity();
    }

    const Template& t = patch.At(best.z, 0);
    const SubPixel found = best.BaseCentre(t);
    result.score = best.score;
    result.runnerUp = NoScore;
    for (const Peak& p : refined) {
        if (Distance(p.BaseCentre(patch.At(p.z, 0)), found) >= apart) result.runnerUp = std::max(result.runnerUp, p.score);
    }
    result.runnerUp = std::max(result.runnerUp, 0.0);

    // The peak's shape on a 3 x 3 neighbourhood: its vertex and its width.
    const Level& base = search.Base();
    std::array<std::array<double, 3>, 3> c{};
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) c[dy + 1][dx + 1] = Ncc(base, t, best.x + dx, best.y + dy);
    const bool inside = std::all_of(c.begin(), c.end(), [](const auto& row) {
        return std::all_of(row.begin(), row.end(), [](double v) { return v > NoScore; });
    });
    const double sx = inside ? Vertex(c[1][0], c[1][1], c[1][2]) : 0;
    const double sy = inside ? Vertex(c[0][1], c[1][1], c[2][1]) : 0;
    // Curvatures of the correlation; the flattest direction bounds the place.
    const double a = 2 * c[1][1] - c[1][0] - c[1][2];
    const double d = 2 * c[1][1] - c[0][1] - c[2][1];
    const double b = -(c[2][2] - c[0][2] - c[2][0] + c[0][0]) / 4;
    const double flattest = ((a + d) - std::sqrt((a - d) * (a - d) + 4 * b * b)) / 2;
    // The shift over which the correlation falls by what the match lacks of
    // a perfect one: noise and resampling leave the peak that loose.
    const double lack = std::max(1 - best.score, 0.005);
    result.uncertainty = inside && flattest > 1e-9 ? FitBias + std::sqrt(2 * lack / flattest)
                                                   : std::numeric_limits<double>::infinity();

    const double s = std::exp2(best.z);
    result.scale = s;
    const SubPixel centre{after.origin.x + found.x + sx, after.origin.y + found.y + sy};
    const SubPixel patchCentre{patchImage.origin.x + patch.Centre().x, patchImage.origin.y + patch.Centre().y};
    result.to = {centre.x + s * (point.x - patchCentre.x), centre.y + s * (point.y - patchCentre.y)};
    // A zoom wrong by e moves the patch's rim by e times its half-size, and
    // the place found may lean on what lies there.
    if (zoomed) {
        const double rim = std::max(patch.Width(), patch.Height()) / 2.0 * s;
        result.scaleUncertainty = std::exp2(zoomSpread + 1.0 / 512) - 1;
        result.uncertainty += rim * result.scaleUncertainty;
    }

    if (result.score < MinMatchScore) result.refusal = MatchRefusal::Weak;
    else if (result.runnerUp > result.score - MinMatchMargin) result.refusal = MatchRefusal::Ambiguous;
    else if (!(result.uncertainty <= MaxMatchUncertainty)) result.refusal = MatchRefusal::Vague;
    else result.refusal = MatchRefusal::None;
    return result;
}

}  // namespace varnholt
