#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstring>
#include <future>
#include <optional>
#include <system_error>
#include <vector>

namespace varnholt::qt {

namespace {

std::future<void>& FontconfigLoaded() {
    static std::future<void> loaded;
    return loaded;
}

// The name Qt lists for a face that fontconfig knows by `name` in any of
// its languages, or none. Qt lists each family once, by the name in the
// locale's language where the font has one ("IPA Pゴシック" under ja_JP),
// so the design's English names are matched through fontconfig, which
// matches every name of a font.
QString ListedName(const char* name, const QStringList& listed) {
    QString found;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, nullptr);
    if (pattern && wanted &&
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name))) {
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, wanted)) {
            for (int i = 0; i < fonts->nfont && found.isEmpty(); ++i) {
                FcChar8* family = nullptr;
                for (int k = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, k, &family) == FcResultMatch; ++k) {
                    const QString candidate = QString::fromUtf8(reinterpret_cast<const char*>(family));
                    if (listed.contains(candidate, Qt::CaseInsensitive)) {
                        found = candidate;
                        break;
                    }
                }
            }
            FcFontSetDestroy(fonts);
        }
    }
    if (wanted) FcObjectSetDestroy(wanted);
    if (pattern) FcPatternDestroy(pattern);
    return found;
}

// A face by the name Qt lists it under, with the characters every font of
// it draws: a style that lacks one would draw boxes in it.
struct Face {
    QString name;
    FcCharSet* chars = nullptr;
};

// Every font of `family`, to its face's characters.
void AddChars(Face& face, FcPattern* font) {
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return;
    if (!face.chars) {
        // A copy of its own: the cache's may go before the program does.
        face.chars = FcCharSetUnion(chars, chars);
    } else if (FcCharSet* both = FcCharSetIntersect(face.chars, chars)) {
        FcCharSetDestroy(face.chars);
        face.chars = both;
    }
}

// The faces to try, in order: the design's faces that the system has, then,
// only when none of them draws the program's texts, the rest of the system's
// in the order fontconfig ranks them for Japanese sans-serif text (Japanese
// faces, then the sans-serif ones), which reads every font's entry.
class Faces {
public:
    static Faces& Get() {
        static Faces faces;
        return faces;
    }

    const QString& Name(std::size_t i) const { return faces_[i].name; }

    bool Covers(std::size_t i, const QString& text) const {
        const FcCharSet* chars = faces_[i].chars;
        if (!chars) return false;
        for (char32_t c : text.toUcs4())
            if (c != U' ' && c != U'\n' && !FcCharSetHasChar(chars, c)) return false;
        return true;
    }

    std::optional<std::size_t> FirstCovering(const QString& text) {
        for (std::size_t i = 0;; ++i) {
            if (i == faces_.size() && !ListTheSystems()) return std::nullopt;
            if (i < faces_.size() && Covers(i, text)) return i;
        }
    }

    std::optional<std::size_t> Named(const QString& name) const {
        for (std::size_t i = 0; i < faces_.size(); ++i)
            if (faces_[i].name.compare(name, Qt::CaseInsensitive) == 0) return i;
        return std::nullopt;
    }

private:
    // The system's families are asked of Qt once; hasFamily would have
    // fontconfig work through its configuration again for each face.
    Faces() : listed_(QFontDatabase::families()) {
        for (const char* family : design::FontFaces) {
            QString name = QString::fromUtf8(family);
            if (!listed_.contains(name, Qt::CaseInsensitive)) name = ListedName(family, listed_);
            if (!name.isEmpty()) AddFamily(name, family);
        }
    }
    ~Faces() {
        for (Face& f : faces_)
            if (f.chars) FcCharSetDestroy(f.chars);
    }

    Face& Add(const QString& name) {
        if (auto i = Named(name)) return faces_[*i];
        faces_.push_back({name, nullptr});
        return faces_.back();
    }

    void AddFamily(const QString& name, const char* fcName) {
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* wanted = FcObjectSetBuild(FC_CHARSET, nullptr);
        if (pattern && wanted &&
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(fcName))) {
            if (FcFontSet* fonts = FcFontList(nullptr, pattern, wanted)) {
                Face& face = Add(name);
                for (int i = 0; i < fonts->nfont; ++i) AddChars(face, fonts->fonts[i]);
                FcFontSetDestroy(fonts);
            }
        }
        if (wanted) FcObjectSetDestroy(wanted);
        if (pattern) FcPatternDestroy(pattern);
    }

    // False when it was read already.
    bool ListTheSystems() {
        if (systemsListed_) return false;
        systemsListed_ = true;
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
        if (!pattern) return true;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcChar8* family = nullptr;
                if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
                const char* fcName = reinterpret_cast<const char*>(family);
                QString name = QString::fromUtf8(fcName);
                if (!listed_.contains(name, Qt::CaseInsensitive)) name = ListedName(fcName, listed_);
                if (!name.isEmpty()) AddChars(Add(name), fonts->fonts[i]);
            }
            FcFontSetDestroy(fonts);
        }
        FcPatternDestroy(pattern);
        return true;
    }

    QStringList listed_;
    std::vector<Face> faces_;
    bool systemsListed_ = false;
};

QString JapaneseOfSample() {
    return QString::fromStdString(design::FaceSample())
        .mid(static_cast<qsizetype>(std::strlen(design::FaceSampleDigits) + std::strlen(design::FaceSampleLatin)));
}

// The face of every text that needs no other: the first that draws the whole
// sample; where none does (a system whose only Japanese face has no digits),
// the first that draws its Japanese, the texts with digits taking another.
// One face rather than a list of families: for a font of several families Qt
// has fontconfig sort every font on the system for fallbacks as each size is
// loaded, where a single face's fallbacks are only looked up once it lacks a
// character.
const std::optional<std::size_t>& MainFace() {
    static const std::optional<std::size_t> face = [] {
        // Loaded once: Qt's own FcInit then finds the configuration made.
        FinishLoadingFonts();
        Faces& faces = Faces::Get();
        if (auto all = faces.FirstCovering(QString::fromStdString(design::FaceSample()))) return all;
        return faces.FirstCovering(JapaneseOfSample());
    }();
    return face;
}

}  // namespace

// fontconfig's first use reads its configuration and the caches of the
// system's fonts, about a third of start-up, and needs no display: on a
// thread of its own it runs while Qt connects and loads its plugins.
// fontconfig keeps one configuration a process, safe to make from any thread.
void StartLoadingFonts() {
    if (FontconfigLoaded().valid()) return;
    try {
        FontconfigLoaded() = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to be had: Qt loads it on its first font, as it would.
    }
}

void FinishLoadingFonts() {
    if (FontconfigLoaded().valid()) FontconfigLoaded().wait();
}

QFont JapaneseFont(int pixelSize, bool bold) {
    QFont font;
    if (const auto& face = MainFace()) font.setFamily(Faces::Get().Name(*face));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Points at 96 dpi, the layout's resolution.
QFont DesignFont(design::Font font) {
    return JapaneseFont(static_cast<int>(std::lround(design::PointsOf(font) * 96 / 72)), design::BoldOf(font));
}

QFont FontFor(QFont font, const QString& text) {
    Faces& faces = Faces::Get();
    const auto& main = MainFace();
    if (!main) return font;
    const auto current = faces.Named(font.family());
    if (current && faces.Covers(*current, text)) return font;
    const auto other = faces.FirstCovering(text);
    if (!other) return font;
    font.setFamily(faces.Name(*other));
    return font;
}

}  // namespace varnholt::qt
