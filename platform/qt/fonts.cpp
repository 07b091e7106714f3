#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <future>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/qt/units.h"

namespace varnholt::qt {

namespace {

std::future<void>& FontconfigLoaded() {
    static std::future<void> loaded;
    return loaded;
}

// A face by the name Qt lists it under, with the characters every font of
// it draws: a style that lacks one would draw boxes in it.
struct Face {
    QString name;
    FcCharSet* chars = nullptr;
};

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

// The faces to try, in order: the design's faces that the system has, then
// the rest of the system's in the order fontconfig ranks them for Japanese
// sans-serif text (Japanese faces, then the sans-serif ones). Each is looked
// up only once the faces before it will not do: a face that is asked for
// costs fontconfig a pass through every font, and the whole list more.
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
            while (i == faces_.size())
                if (!ListMore()) return std::nullopt;
            if (Covers(i, text)) return i;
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
    Faces() : listed_(QFontDatabase::families()) {}
    ~Faces() {
        for (Face& f : faces_)
            if (f.chars) FcCharSetDestroy(f.chars);
    }

    Face& Add(const QString& name) {
        if (auto i = Named(name)) return faces_[*i];
        faces_.push_back({name, nullptr});
        return faces_.back();
    }

    // The name Qt lists for a font, or none. Qt lists each family once, by
    // the name in the locale's language where the font has one ("IPA
    // Pゴシック" under ja_JP), so the design's English names are matched
    // through fontconfig, which knows every name of a font.
    QString ListedName(FcPattern* font) const {
        FcChar8* family = nullptr;
        for (int k = 0; FcPatternGetString(font, FC_FAMILY, k, &family) == FcResultMatch; ++k) {
            const QString name = QString::fromUtf8(reinterpret_cast<const char*>(family));
            if (listed_.contains(name, Qt::CaseInsensitive)) return name;
        }
        return QString();
    }

    // False when there is nothing more to list.
    bool ListMore() {
        if (nextDesignFace_ < std::size(design::FontFaces)) {
            AddDesignFace(design::FontFaces[nextDesignFace_++]);
            return true;
        }
        if (systemsListed_) return false;
        systemsListed_ = true;
        ListTheSystems();
        return true;
    }

    void AddDesignFace(const char* family) {
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* wanted = FcObjectSetBuild(FC_FAMILY, FC_CHARSET, nullptr);
        if (pattern && wanted &&
            FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family))) {
            if (FcFontSet* fonts = FcFontList(nullptr, pattern, wanted)) {
                for (int i = 0; i < fonts->nfont; ++i)
                    if (const QString name = ListedName(fonts->fonts[i]); !name.isEmpty())
                        AddChars(Add(name), fonts->fonts[i]);
                FcFontSetDestroy(fonts);
            }
        }
        if (wanted) FcObjectSetDestroy(wanted);
        if (pattern) FcPatternDestroy(pattern);
    }

    void ListTheSystems() {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=ja"));
        if (!pattern) return;
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        if (FcFontSet* fonts = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result)) {
            for (int i = 0; i < fonts->nfont; ++i)
                if (const QString name = ListedName(fonts->fonts[i]); !name.isEmpty())
                    AddChars(Add(name), fonts->fonts[i]);
            FcFontSetDestroy(fonts);
        }
        FcPatternDestroy(pattern);
    }

    QStringList listed_;
    std::vector<Face> faces_;
    std::size_t nextDesignFace_ = 0;
    bool systemsListed_ = false;
};

// One face rather than a list of families: for a font of several families Qt
// has fontconfig sort every font on the system for fallbacks as each size is
// loaded, where a single face's fallbacks are only looked up once it lacks a
// character.
const std::optional<std::size_t>& MainFace() {
    static const std::optional<std::size_t> face = [] {
        // Loaded once: Qt's own FcInit then finds the configuration made.
        FinishLoadingFonts();
        return design::MainFace(
            [](const std::string& text) { return Faces::Get().FirstCovering(QString::fromStdString(text)); });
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

QFont DesignFont(design::Font font) {
    return JapaneseFont(DeviceFontPixels(design::PointsOf(font)), design::BoldOf(font));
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
