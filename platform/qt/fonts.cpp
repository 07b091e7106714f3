#include "platform/qt/fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <cmath>
#include <future>
#include <system_error>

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

// The first of the design's faces that the system has, or none. A family
// that is missing costs a fallback search through every font each time a
// font is resolved. The system's families are asked for once; hasFamily
// would have fontconfig work through its configuration again for each face.
// One face rather than all of them: for a font of several families Qt has
// fontconfig sort every font on the system for fallbacks as each size is
// loaded, where a single face's fallbacks are only looked up once it lacks
// a character. The faces after the first are Gothics with the same Japanese
// characters, and a character the first lacks is still found that way.
const QString& GothicFamily() {
    static const QString present = [] {
        // Loaded once: Qt's own FcInit then finds the configuration made.
        FinishLoadingFonts();
        const QStringList system = QFontDatabase::families();
        for (const char* family : design::FontFaces) {
            const QString name = QString::fromUtf8(family);
            if (system.contains(name, Qt::CaseInsensitive)) return name;
            if (QString listed = ListedName(family, system); !listed.isEmpty()) return listed;
        }
        return QString();
    }();
    return present;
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
    if (!GothicFamily().isEmpty()) font.setFamily(GothicFamily());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// Points at 96 dpi, the layout's resolution.
QFont DesignFont(design::Font font) {
    return JapaneseFont(static_cast<int>(std::lround(design::PointsOf(font) * 96 / 72)), design::BoldOf(font));
}

}  // namespace varnholt::qt
