// The fastener symbol library: installing it (downloaded when missing or when the user asks), loading its
// "Qor " symbols into the type popups, and placing a restyled, scaled copy of a symbol for a part builder.

#include "core/global_settings.h"
#include "core/host_suites.h"
#include "core/measurement_parse.h"
#include "core/measurement_text.h"
#include "core/measurement_units.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "engine/art_tree.h"
#include "fasteners/fastener_build_state.h"
#include "fasteners/fastener_panel_state.h"
#include "fasteners/fastener_parts.h"
#include "fasteners/symbol_entry.h"
#include "fasteners/zip_install.h"
#include "platform/framework/alerts.h"
#include "platform/framework/files.h"
#include "platform/framework/host_folders.h"
#include "platform/framework/illustrator.h"
#include "platform/suites/ai/symbol_suite.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace qor {

using hdi::core::Art;
using hdi::core::ArtboardPoint;

namespace {

const char* const kLibraryFolderName = "Quorvane Symbols";
const char* const kLibraryFileName = "Quorvane Fasteners.ai";
const char* const kArchivePath = "/software/plugins/support_files/QuorvaneFasteners.zip";
const char* const kMakerSite = "https://www.morvain.com";

// Empty when the Symbols presets folder is not known; loading then finds no files and
// checkFastenerLibrary does nothing.
std::string libraryFolder() {
    const std::string presets = hdi::core::symbolsPresetsFolder();
    return presets.empty() ? std::string() : hdi::core::joinPath(presets, kLibraryFolderName);
}

std::string archiveAddress() { return std::string(kMakerSite) + kArchivePath; }

// The kind of a fastener symbol from the first note down the chain of first children: 0 screw, 1 bolt,
// 2 washer, 3 nut; -1 for none.
int symbolKind(Art art) {
    while (!art.isEmpty() && !art.hasNote()) art = art.firstChild();
    if (art.isEmpty()) return -1;
    const std::string note = lowercaseText(art.note());
    // The first note found settles the kind even if it names none of the four; notes deeper down
    // are not read. If a note holds several of the names, the earlier test wins: "qor bolt" and
    // "qor nut" together make a bolt.
    if (note.find("qor screw") != std::string::npos) return 0;
    if (note.find("qor bolt") != std::string::npos) return 1;
    if (note.find("qor washer") != std::string::npos) return 2;
    if (note.find("qor nut") != std::string::npos) return 3;
    return -1;
}

// A length of a note: a number and an optional unit, default points; NaN and infinities refused.
bool noteLength(const std::string& text, double& out) {
    // out is written only on success. The sign is left to the caller, because a diameter must be
    // above 0 while a thickness may be 0.
    double v = 0;
    if (!parseMeasurement(text, v, "pt", RulerUnits::Points) || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = s.find(sep, start);
        parts.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

// Works on a duplicate, so the library's own symbol keeps its notes. One walk over the parts reads
// each part's note and then restyles that part; after it the copy is moved to put its anchor on
// the origin and scaled to bring its reference diameter to b. c is the height-to-width ratio
// wanted, d a factor on the depth, which is left in fastenerBuild.partHeight. extrusionPart comes
// back empty if no part is to be extruded, and an empty result means no copy was left in the
// document.
Art Plugin::readFastenerSymbolNotes(Art symbol, double b, double c, double d, bool& reversed, Art& extrusionPart,
                                    hdi::core::PathStyle style) {
    extrusionPart = Art();
    // The Fastener tool builds at every drag event: told once a gesture.
    if (symbol.isEmpty()) {
        tellRefusal("Cannot access fastener symbol art");
        return Art();
    }
    Art copy = symbol.duplicate(hdi::core::kPlaceAbove);
    // Cleared for each symbol: only a shank note sets it, and it would otherwise carry over from
    // the symbol before.
    gGlobals.symbolNoShank = false;
    if (copy.isEmpty()) {
        tellRefusal("Cannot access fastener symbol art");
        return Art();
    }
    const hdi::core::ArtboardRect box = copy.bounds();
    // These defaults hold for a symbol without notes: anchor and depth reference coincide, so the
    // depth comes out as 0, and a reference diameter of b gives a scale of 1. An ownHeight of -1
    // means no thickness was given, since 0 is a valid one; g is the symbol's height-to-width
    // ratio.
    ArtboardPoint anchor = box.center(), depthRef = box.center();
    double refDiameter = b, ownHeight = -1, g = 0.57735;
    bool isNut = false, ortho = false, holeSeen = false;
    std::vector<Art> parts;
    collectArtTree(copy, parts);

    // Strokes at or above mid become outlines, thinner ones details. Widths of 0.25 and 1 give
    // 0.625, so the first is a detail and the second an outline; if all are equal, all count as
    // outlines. The widths are gathered before the main loop because that loop overwrites them.
    double mid = 0.5;
    if (gGlobals.extrudeApplyWt) {
        double lo = 0, hi = 0;
        int n = 0;
        for (const Art& p : parts) {
            if (!p.isPath() && !p.isCompoundPath()) continue;
            const hdi::core::PathStyle s = p.isPath() ? p.path().style() : Art(p.firstChild()).path().style();
            if (!s.stroke.on || !(s.stroke.width > 0)) continue;
            lo = n ? std::min(lo, s.stroke.width) : s.stroke.width;
            hi = n ? std::max(hi, s.stroke.width) : s.stroke.width;
            ++n;
        }
        if (n >= 2) mid = (lo + hi) / 2;
    }
    const hdi::core::PathStyle current = documentPathStyle();
    // A later call replaces the part chosen by an earlier one. The style set here is read back
    // further down in the same pass, so the weight and fill rules still apply on top of it.
    const auto makeExtrusion = [&](Art p, bool restyle) {
        extrusionPart = p;
        if (restyle && p.isPath()) p.path().setStyle(style);
    };
    for (Art& p : parts) {
        bool seatMark = false;
        const std::string note = p.note();
        if (!note.empty()) {
            p.deleteNote();
            for (const std::string& line : split(note, '\r')) {
                // Each line of a note is one instruction: the first word is not checked, the
                // second is the key in either case, the third the value. Padding lets short lines
                // be indexed without a test. A unit must touch its number, because a space would
                // push it into the fourth word, which is not read.
                std::vector<std::string> w = split(line, ' ');
                while (w.size() < 4) w.push_back("");
                const std::string key = lowercaseText(w[1]), value = w[2];
                const hdi::core::ArtboardRect pb = p.bounds();
                if (key == "ortho") {
                    ortho = true;
                    g = 1;
                } else if (key == "nut") {
                    isNut = true;
                } else if (key == "washer") {
                    makeExtrusion(p, false);
                } else if (key == "diameter" || key == "dia") {
                    anchor = pb.center();
                    double v = 0;
                    // A written value changes only the reference diameter and leaves g alone.
                    // Without one the part is measured: 20 wide and 10 high gives a diameter of 20
                    // and g = 0.5.
                    if (!value.empty()) {
                        if (noteLength(value, v) && v > 0) refDiameter = v;
                    } else if (pb.width() != 0) {
                        refDiameter = pb.width();
                        g = pb.height() / pb.width();
                    }
                    const bool stroked = p.isPath() && p.path().style().stroke.on;
                    // Order matters: a nut or hole note keeps the diameter outline from being
                    // extruded only if the walk met it earlier.
                    if (stroked && !isNut && !holeSeen) makeExtrusion(p, true);
                } else if (key == "shank") {
                    if (value == "no" || value == "No") {
                        gGlobals.symbolNoShank = true;
                    } else {
                        makeExtrusion(p, true);
                        // Unless a thickness is given, the distance from the anchor to this centre
                        // becomes the depth of the part.
                        depthRef = pb.center();
                    }
                } else if (key == "hole") {
                    makeExtrusion(p, true);
                    depthRef = pb.center();
                    holeSeen = true;
                } else if (key == "extrude") {
                    makeExtrusion(p, true);
                } else if (key == "tilt") {
                    double deg = 0;
                    // A circle tilted by this angle shows a height-to-width ratio equal to the
                    // sine: 30 degrees gives 0.5.
                    if (parseNumber(value, deg) && std::isfinite(deg)) g = hdi::core::Angle::degrees(deg).sine();
                } else if (key == "thickness") {
                    double v = 0;
                    if (noteLength(value, v) && v >= 0) ownHeight = v;
                } else if (key == "seated" || key == "seat") {
                    seatMark = true;
                } else if (key == "reverse" || key == "reversed") {
                    // A value that is in neither list leaves reversed as it was, so the caller's
                    // setting stands.
                    if (value.empty() || value == "true" || value == "yes" || value == "True" || value == "Yes")
                        reversed = true;
                    else if (value == "false" || value == "no" || value == "False" || value == "No")
                        reversed = false;
                } else if (key == "center" || key == "anchor") {
                    anchor = pb.center();
                }
            }
        }
        if (p.isPath() || p.isCompoundPath()) {
            // A compound path is judged by its first child, and the resulting style is then given
            // to all its children, which end up alike.
            Art styled = p.isPath() ? p : p.firstChild();
            hdi::core::PathStyle s = styled.path().style();
            if (s.stroke.on) {
                // With extrudeApplyWt on, a stroke gets one of two weights, and a seat mark gets
                // the detail weight whatever its width while fastenerSeated is set. With it off,
                // strokes follow the document's current width, or keep their own if the current
                // style has no stroke.
                if (gGlobals.extrudeApplyWt) {
                    s.stroke.cap = hdi::core::StrokeCap::Round;
                    s.stroke.width = s.stroke.width >= mid ? gGlobals.extrudeOutlineWt : gGlobals.extrudeDetailWt;
                    if (seatMark && gGlobals.fastenerSeated) s.stroke.width = gGlobals.extrudeDetailWt;
                } else if (current.stroke.on) {
                    s.stroke.width = current.stroke.width;
                }
            }
            // Only fills that are already on take the caller's colour; an unfilled part stays
            // unfilled.
            if (s.fill.on) s.fill.color = style.fill.color;
            if (!s.stroke.on && !s.fill.on) {
                // Dropped before the part is disposed of, or the caller would receive a handle to
                // art that is gone.
                if (extrusionPart == p) extrusionPart = Art();
                p.dispose();
                continue;
            }
            if (p.isPath()) p.path().setStyle(s);
            else for (Art child : p.children()) child.path().setStyle(s);
            if (p.isPath() && p.path().segmentCount() == 1) {
                if (extrusionPart == p) extrusionPart = Art();
                p.dispose();
            }
        }
    }
    // A shank note of "no" overrides every part marked for extrusion, wherever in the walk it
    // stood.
    if (extrusionPart.isEmpty() || gGlobals.symbolNoShank) extrusionPart = Art();
    // A symbol with nothing left to draw (an empty group, parts with neither stroke nor fill, a lone anchor) is
    // damaged: no part is built from it.
    std::vector<Art> left;
    if (!copy.isEmpty()) collectArtTree(copy, left);
    if (std::none_of(left.begin(), left.end(), [](const Art& a) { return !a.isGroup() && !a.isCompoundPath(); })) {
        if (!copy.isEmpty()) copy.dispose();
        extrusionPart = Art();
        tellRefusal("Cannot access fastener symbol art");
        return Art();
    }

    // The move has to come first: scaling is about the origin, so an anchor placed there stays
    // put.
    copy.translate(ArtboardPoint{0, 0} - anchor);
    // With b = 36 and a reference diameter of 20 the scale is 1.8.
    const double k = refDiameter > 0 ? b / refDiameter : 1;
    // Uniform scaling keeps the ratio at g, so the locked aspect step below stretches only the
    // height, by c / g: going from 0.5 to 0.25 halves it.
    copy.scaleUniform(k, {0, 0});
    // A flat symbol (ratio 0) is never stretched by a division by zero.
    if (gGlobals.lockFastenerSymbolAspectRatio && (ortho || g != c) && g != 0 && std::isfinite(c / g))
        copy.scale(1, c / g, copy.bounds().center());
    // anchor and depthRef still hold positions from before the move and the scaling, hence the
    // factor k. A thickness of 5 with d = 1 and k = 1.8 gives 9.
    fastenerBuild.partHeight = ownHeight >= 0 ? ownHeight * d * k : anchor.distanceTo(depthRef) * d * k;
    return copy;
}

// Tells the first cause that applies. An unreadable library comes first because the symbol looked
// for may be in it; the list of libraries read is used only when all of them opened and a name is
// known.
std::string missingLibraryTypeReason(const FastenerLibraryState& f, std::string_view kind, const std::string& name) {
    if (!f.unreadableLibraries.empty())
        return "the fastener symbol library \u201C" + f.unreadableLibraries.front() + "\u201D cannot be read";
    if (f.librariesRead.empty())
        return std::string("the fastener symbol library \u201C") + kLibraryFileName + "\u201D is missing";
    if (name.empty()) return "the fastener symbol library has fewer " + std::string(kind) + " symbols";
    // Builds a spoken list: three files read as “A”, “B” and “C”.
    std::string files;
    for (std::size_t i = 0; i < f.librariesRead.size(); ++i)
        files += std::string(i == 0 ? "" : i + 1 == f.librariesRead.size() ? " and " : ", ") + "\u201C" +
                 f.librariesRead[i] + "\u201D";
    return (f.librariesRead.size() == 1 ? "the fastener symbol library " + files + " has"
                                        : "the fastener symbol libraries " + files + " have") +
           " no symbol \u201C" + name + "\u201D";
}

std::string savedTypeReason(const FastenerLibraryState& f, std::string_view kind, const std::string& name) {
    const std::string why = missingLibraryTypeReason(f, kind, name);
    // A library read names the symbol it lacks; one missing or unreadable is named after the type.
    if (name.empty() || (f.unreadableLibraries.empty() && !f.librariesRead.empty())) return why;
    // Reads, for instance: the bolt type “Hex” is not installed: the fastener symbol library
    // “Quorvane Fasteners.ai” is missing.
    return "the " + std::string(kind) + " type \u201C" + name + "\u201D is not installed: " + why;
}

// Stores the title beside the place so that loadFastenerSymbols can find the type again after its
// place has moved. Index builtIn is the separator, so library types start one after it. If the
// place is outside the popup or on a separator, the name already stored is kept.
void keepLibraryTypeName(const hdi::core::PopupMenu& popup, int builtIn, int variation, std::string& name) {
    if (variation <= builtIn) {
        name.clear();
        return;
    }
    if (variation >= popup.entryCount()) return;
    const hdi::core::PopupEntry entry = popup.entryAt(variation);
    if (entry.id != "-") name = entry.title;
}

// Collects the symbols of all .ai files by kind, then fits each popup and its saved choice to
// them. Without the symbol suite nothing is touched. With no folder or no files the library
// entries go, and a saved library type with a known name returns to its default.
void Plugin::loadFastenerSymbols() {
    namespace fs = std::filesystem;
    const qorsuite::ai::SymbolSuite* sym = symbolSuite();
    if (!sym) return;
    FastenerLibraryState& f = fasteners;
    const std::string folder = libraryFolder();
    std::error_code ec;
    std::vector<fs::path> files;
    if (!folder.empty() && fs::is_directory(folder, ec))
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
            if (lowercaseText(e.path().extension().string()) == ".ai" && e.is_regular_file(ec)) files.push_back(e.path());
    // A directory is listed in no defined order. Sorting keeps the places in the popups the same
    // from one load to the next, which choices saved by place depend on.
    std::sort(files.begin(), files.end());
    // savedTypeReason builds its message from these two lists, so they have to describe this load
    // before the popups are fitted.
    f.librariesRead.clear();
    f.unreadableLibraries.clear();
    // The symbols of each kind (screw, bolt, washer, nut) in the order the files list them.
    std::vector<hdi::core::PopupEntry> symbols[4];
    for (const fs::path& file : files) {
        qorsuite::DocID lib = 0;
        if (sym->openLibrary(file.string(), &lib) != 0) {
            f.unreadableLibraries.push_back(file.filename().string());
            continue;
        }
        f.librariesRead.push_back(file.filename().string());
        int count = 0;
        sym->countSymbols(lib, &count);
        for (int i = 0; i < count; ++i) {
            qorsuite::ai::SymbolHandle h = 0;
            std::string name;
            qorsuite::ArtID id = 0;
            if (sym->symbolAt(lib, i, &h) != 0 || sym->getSymbolName(h, &name) != 0 || sym->getSymbolArt(h, &id) != 0)
                continue;
            // Only names that begin with the prefix are taken, and its four characters are cut
            // off: "Qor Hex" is listed as "Hex".
            if (findNoCase(name, "qor ") != 0) continue;
            const Art art(id);
            const int kind = symbolKind(art);
            if (kind < 0) continue;
            const std::string display = name.substr(4);
            symbols[kind].push_back({display, display, symbolUserData(art)});
        }
    }

    // The popups list the library as it is installed now: one read anew (an update, a file changed, a library
    // replaced while the host was stopped) replaces the entries of the one before. A type chosen among them follows
    // its symbol by name, the name kept beside its place (or, for a choice saved by its place only, the entry that
    // stood there); one whose symbol is gone goes back to its default and is told with the type's name and the
    // library's.
    const struct {
        // The members are references, so fitting a popup writes directly to its saved place and
        // name. Both washer popups draw on the same symbols, kind 2.
        hdi::core::PopupMenu& popup;
        int builtIn, kind;
        int& variation;
        std::string& name;
        std::string_view key, kindName;
    } popups[] = {
        {f.screwTypes, kBuiltInScrewTypes, 0, gGlobals.screwVariation, gGlobals.screwVariationName, "screwVariation",
         "screw"},
        {f.boltTypes, kBuiltInBoltTypes, 1, gGlobals.boltVariation, gGlobals.boltVariationName, "boltVariation", "bolt"},
        {f.washer1Types, kBuiltInWasherTypes, 2, gGlobals.washerVariation, gGlobals.washerVariationName,
         "washerVariation", "washer"},
        {f.washer2Types, kBuiltInWasherTypes, 2, gGlobals.washer2Variation, gGlobals.washer2VariationName,
         "washer2Variation", "washer"},
        {f.nutTypes, kBuiltInNutTypes, 3, gGlobals.nutVariation, gGlobals.nutVariationName, "nutVariation", "nut"}};
    bool changed = false;
    for (const auto& p : popups) {
        // An empty popup has no built-in types to put the symbols behind, so its saved choice is
        // left alone as well.
        if (p.popup.isEmpty()) continue;
        // A copy of the old list: for a choice without a stored name, the title must be read from
        // it before it is cut back to the built-in types.
        std::vector<hdi::core::PopupEntry> entries = p.popup.entries();
        const int wasChosen = p.popup.chosenIndex();
        const std::size_t builtIn = static_cast<std::size_t>(p.builtIn);
        std::string chosen;
        if (p.variation > p.builtIn)
            chosen = !p.name.empty() ? p.name
                     : static_cast<std::size_t>(p.variation) < entries.size()
                         ? entries[static_cast<std::size_t>(p.variation)].title
                         : std::string();
        entries.resize(std::min(entries.size(), builtIn));
        if (!symbols[p.kind].empty()) {
            entries.push_back({"-", "-", nullptr});
            entries.insert(entries.end(), symbols[p.kind].begin(), symbols[p.kind].end());
        }
        if (entries != p.popup.entries()) {
            p.popup.clearEntries();
            for (const hdi::core::PopupEntry& e : entries) p.popup.appendEntry(e);
        }
        if (!chosen.empty()) {
            // The search starts behind the built-in types, so one of them with the same title is
            // not mistaken for the symbol. A type saved at place 5 whose symbol now stands at 7
            // gets place 7.
            const auto at = std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(builtIn), entries.end(),
                                         [&](const hdi::core::PopupEntry& e) { return e.id != "-" && e.title == chosen; });
            const int was = p.variation;
            const std::string wasNamed = p.name;
            if (at == entries.end()) {
                resetPreference(p.key, savedTypeReason(f, p.kindName, chosen));
                p.name.clear();
            } else {
                p.variation = static_cast<int>(at - entries.begin());
                p.name = chosen;
            }
            // Compared with the values from before the search, so the preferences are saved once,
            // after all popups, and only if a place or a name differs.
            changed = changed || p.variation != was || p.name != wasNamed;
            p.popup.setChosenIndex(p.variation);
        } else if (!p.popup.setChosenIndex(p.variation) && wasChosen >= 0) {
            // A saved place the popup has no type for (the separator, beyond the symbols): the panel's refresh
            // sets it back and tells it.
            p.popup.setChosenIndex(0);
        }
        p.popup.update();
    }
    if (changed) savePreferences();
}

void Plugin::checkFastenerLibrary() {
    namespace fs = std::filesystem;
    const std::string folder = libraryFolder();
    std::error_code ec;
    if (folder.empty()) return;
    // The library file, not the folder, decides: a first install that failed is tried again next start.
    if (fs::is_regular_file(hdi::core::joinPath(folder, kLibraryFileName), ec)) {
        loadFastenerSymbols();
        return;
    }
    // Marks the download as one nobody asked for, which keeps its failures from showing an alert
    // or opening the browser.
    gGlobals.updateSymbolsRequested = false;
    startFastenerDownload();
}

void Plugin::startFastenerDownload() {
    // One request at a time: a second would leave the first one's callbacks nothing to release.
    if (fastenerBuild.download && fastenerBuild.download->isRunning()) return;
    // Held in fastenerBuild because the request has to outlive this call; both callbacks release
    // it.
    fastenerBuild.download = std::make_unique<hdi::core::InternetGET>(
        archiveAddress(), hdi::core::__Callback<Plugin>(this, &Plugin::onFastenerLibraryDownloaded),
        hdi::core::__Callback<Plugin>(this, &Plugin::showFastenerDownloadHelp));
    // A request that cannot start ends the same way as one that fails later.
    if (!fastenerBuild.download->start()) showFastenerDownloadHelp();
}

// updateSymbolsRequested decides the course throughout. A requested update replaces a library
// already installed and tells the user how it went wrong or where it was put. An automatic one
// gives way to a library file that appeared in the meantime and shows no alert; a failed download
// or installation is then kept in lastInstallError.
void Plugin::onFastenerLibraryDownloaded() {
    namespace fs = std::filesystem;
    std::string body;
    int status = 0;
    if (fastenerBuild.download) {
        body = fastenerBuild.download->responseBody();
        status = fastenerBuild.download->statusCode();
    }
    // The body and the status were copied out first, because this destroys the request that held
    // them.
    fastenerBuild.download.reset();
    if (body.empty() || status != 200) {
        fastenerBuild.lastInstallError = body.empty() ? "the download is empty" : "the server did not send the file";
        showFastenerDownloadHelp();
        return;
    }
    std::string folder = libraryFolder();
    std::error_code ec;
    if (!gGlobals.updateSymbolsRequested && fs::is_regular_file(hdi::core::joinPath(folder, kLibraryFileName), ec))
        return;
    if (folder.empty() || !hdi::core::createFolder(folder)) {
        // Only a requested update falls back to the desktop. The mode 0700 opens the folder there
        // to its owner alone.
        if (gGlobals.updateSymbolsRequested) {
            const std::string desktop = hdi::core::desktopFolder();
            folder = desktop.empty() ? std::string() : hdi::core::joinPath(desktop, kLibraryFolderName);
            if (folder.empty() || !hdi::core::createFolder(folder, 0700)) {
                showFastenerDownloadHelp();
                return;
            }
        } else if (folder.empty()) {
            // An automatic installation stops here only if there is no folder path at all. If the
            // folder could not be created, it goes on, and the error text from installZipArchive
            // is what gets kept.
            return;
        }
    }
    // The archive is checked and unpacked from memory; the installed library is replaced only once all of
    // it unpacked.
    const std::string error = installZipArchive(body, folder, kLibraryFileName);
    // Stored on success too, when the empty text clears an earlier failure.
    fastenerBuild.lastInstallError = error;
    if (!error.empty()) {
        if (gGlobals.updateSymbolsRequested)
            hdi::core::showAlert("The Quorvane Fasteners symbol file could not be installed: " + error + ".");
        return;
    }
    if (gGlobals.updateSymbolsRequested) {
        // The folder used, not the Symbols presets path, says whether it went to the desktop.
        if (folder != libraryFolder())
            hdi::core::showAlert("An Quorvane Fasteners symbol folder has been placed on your desktop. Please move it "
                                 "to your  Symbols folder, located under \u201CPresets\u201D in your Adobe Illustrator "
                                 "folder.");
        else
            loadFastenerSymbols();
        return;
    }
    loadFastenerSymbols();
}

// Serves as the request's failure callback and as the common end of failures found elsewhere. The
// request is released in either case; only a user who asked for the update sees the instructions,
// after which the archive's address is opened for a download by hand.
void Plugin::showFastenerDownloadHelp() {
    fastenerBuild.download.reset();
    if (!gGlobals.updateSymbolsRequested) return;
    hdi::core::showAlert("The Quorvane Fasteners symbol file will now be downloaded to your Downloads folder. Please "
                         "unzip it, then move it to your Illustrator Symbols folder, into a folder named "
                         "\u201CQuorvane Symbols\u201D");
    hdi::core::Illustrator::openURL(archiveAddress());
}

}  // namespace qor
