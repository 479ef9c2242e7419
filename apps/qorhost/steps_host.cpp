// Steps for what the user does with the host itself: undo and redo, switching and closing documents, the
// host's own edits of the selection, Transform Again, Expand and the ruler units, isolation mode, symbols and
// symbol libraries, and checks of facts about the document. Each edit is one top-level event, so the plug-in
// hears of it as it would in the host.

#include "apps/qorhost/input_names.h"
#include "apps/qorhost/run_context.h"
#include "apps/qorhost/step_table.h"
#include "platform/host/io/native_codes.h"
#include "platform/host/runtime/host_edits.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>

namespace qorhost::app {
namespace {

using json = nlohmann::json;

// Reads a number the step must have; a missing key is refused like a wrong type, so a caller with
// a default tests contains() first, as expectBounds does for "tolerance".
double numberField(const json& step, const char* key) {
    if (!step.contains(key) || !step[key].is_number()) throw StepError(std::string("\"") + key + "\" must be a number");
    const double v = step[key].get<double>();
    // Comparisons with NaN are false, so without this a NaN tolerance would get past the `tol < 0`
    // test in expectBounds.
    if (!std::isfinite(v)) throw StepError(std::string("\"") + key + "\" must be a finite number");
    return v;
}

// Only an absent key gives nullopt. A key that is there goes to pointOf together with its quoted
// name, so a malformed point is not taken for a missing one.
std::optional<hdi::core::ArtboardPoint> optionalPoint(const json& step, const char* key) {
    if (!step.contains(key)) return std::nullopt;
    return pointOf(step[key], std::string("\"") + key + "\"");
}

// The session of a host command, with a document open (the runner refuses the command while the mouse
// button is down).
Session& idleSession(RunContext& ctx) {
    Session& s = ctx.session();
    // The document returned is not used; the call stands for the demand that one is open, made
    // before any command reaches the session.
    ctx.document();
    return s;
}

// Runs a command as one named edit of the session. The command answers with a text, empty when it
// worked and otherwise the reason, which becomes the StepError. Several callers pass lambdas that
// hold their locals by reference, so the command must not be kept beyond this call.
void runEdit(RunContext& ctx, const std::string& name, const std::function<std::string(Document&)>& command) {
    std::string why;
    if (!idleSession(ctx).edit(name, command, &why)) throw StepError(why);
}

// A transformation Transform Again may repeat later: the command keeps its own copies of what it uses.
void runTransform(RunContext& ctx, const std::string& name, std::function<std::string(Document&)> command) {
    std::string why;
    if (!idleSession(ctx).transform(name, std::move(command), &why)) throw StepError(why);
}

// The one art of the current document with this name.
ArtId namedArt(Document& doc, const std::string& name) {
    const std::vector<ArtId> found = doc.findByName(name);
    if (found.empty()) throw StepError("no art named \"" + name + "\"");
    // Two art of one name are refused rather than the first one taken, so a script never edits or
    // measures an art it did not mean. Counting does not come through here and accepts duplicates.
    if (found.size() > 1) throw StepError(std::to_string(found.size()) + " art are named \"" + name + "\": rename one");
    return found.front();
}

// ---- undo and documents ------------------------------------------------------------------------------------

void undoStep(RunContext& ctx, const json&) {
    // An undo with nothing to take back fails the step, so a script notices that an earlier edit
    // left no entry.
    if (!idleSession(ctx).undo()) throw StepError("nothing to undo");
}

void redoStep(RunContext& ctx, const json&) {
    if (!idleSession(ctx).redo()) throw StepError("nothing to redo");
}

std::string titleList(Session& s) {
    std::string all;
    // The first title opens with a quote and later ones with a comma before it: A and B give
    // `open: "A", "B"`.
    for (const std::string& t : s.documentTitles()) all += (all.empty() ? "\"" : ", \"") + t + "\"";
    return all.empty() ? std::string("none is open") : "open: " + all;
}

void activateStep(RunContext& ctx, const json& step) {
    const std::string title = textField(step, "title");
    // Takes the session without idleSession, so no current document is asked for; with none open,
    // the title is simply not found and the message says so.
    Session& s = ctx.session();
    if (!s.activateDocument(title)) throw StepError("no document titled \"" + title + "\" (" + titleList(s) + ")");
}

// The current document, or the one given by title, closes; the plug-in hears it is about to.
void closeStep(RunContext& ctx, const json& step) {
    Session& s = idleSession(ctx);
    if (step.contains("title")) {
        const std::string title = textField(step, "title");
        // closeDocument takes no title and closes the current document, so the named one is made
        // current first. A title that is not found throws here, before anything is closed.
        if (!s.activateDocument(title)) throw StepError("no document titled \"" + title + "\" (" + titleList(s) + ")");
    }
    if (!s.closeDocument()) throw StepError("the document could not be closed");
}

// ---- edits of the selection --------------------------------------------------------------------------------

void moveStep(RunContext& ctx, const json& step) {
    const double dx = numberField(step, "dx"), dy = numberField(step, "dy");
    // The numbers are captured by value because the session may run this command again for a later
    // transform-again step, when the locals of this call are gone. Rotate and scale do the same.
    runTransform(ctx, "Move", [dx, dy](Document& d) { return edits::move(d, dx, dy); });
}

void rotateStep(RunContext& ctx, const json& step) {
    const double angle = numberField(step, "angle");
    const auto about = optionalPoint(step, "about");
    runTransform(ctx, "Rotate", [angle, about](Document& d) { return edits::rotate(d, angle, about); });
}

// "factor" for both directions, or "sx" and "sy".
void scaleStep(RunContext& ctx, const json& step) {
    double sx = 1, sy = 1;
    if (step.contains("factor")) {
        // Given both forms, neither is preferred, as one of them would be ignored without a word.
        // {"factor": 2} sets sx and sy to 2, while {"sx": 2} alone fails below because "sy" is
        // missing.
        if (step.contains("sx") || step.contains("sy")) throw StepError("give \"factor\" or \"sx\" and \"sy\", not both");
        sx = sy = numberField(step, "factor");
    } else {
        sx = numberField(step, "sx");
        sy = numberField(step, "sy");
    }
    const auto about = optionalPoint(step, "about");
    runTransform(ctx, "Scale", [sx, sy, about](Document& d) { return edits::scale(d, sx, sy, about); });
}

// {"step": "edit-anchor", "name": "Lid", "index": 2, "part": "out", "to": [40, 10]}
void editAnchorStep(RunContext& ctx, const json& step) {
    const std::string name = textField(step, "name");
    // The JSON parser stores whole numbers from 0 as unsigned, so 2 passes while -1 and 2.0 are
    // refused, and the conversion to size_t cannot wrap a negative number.
    if (!step.contains("index") || !step["index"].is_number_unsigned()) throw StepError("\"index\" must be a whole number from 0");
    const std::size_t index = step["index"].get<std::size_t>();
    const std::string partName = step.contains("part") ? textField(step, "part") : std::string("anchor");
    static const std::map<std::string, edits::AnchorPart> kParts = {
        {"anchor", edits::AnchorPart::Anchor}, {"in", edits::AnchorPart::In}, {"out", edits::AnchorPart::Out}};
    const auto part = kParts.find(partName);
    if (part == kParts.end()) throw StepError("\"part\" must be anchor, in or out");
    if (!step.contains("to")) throw StepError("\"to\" missing: the point [x, y] to drag to");
    const auto to = pointOf(step["to"], "\"to\"");
    // Looked up after the other keys have been checked and before the edit starts, so a bad step
    // throws without entering the session's edit.
    const ArtId path = namedArt(ctx.document(), name);
    runEdit(ctx, "Move", [&](Document& d) {
        const std::string why = edits::dragAnchor(d, path, index, part->second, to);
        // An empty reason means success and has to stay empty; with the name put before it, a drag
        // that worked would read as a failure.
        return why.empty() ? why : "\"" + name + "\": " + why;
    });
}

// Registers an edit that takes no keys of its own. The handler keeps the undoName pointer itself,
// not a copy of the text, so it must live as long as the table; the callers pass string literals.
void simpleEdit(StepTable& table, const char* step, const char* undoName, std::string (*command)(Document&)) {
    table.add(step, {}, [undoName, command](RunContext& ctx, const json&) { runEdit(ctx, undoName, command); });
}

// ---- the host's own commands the plug-in hears of ----------------------------------------------------------

// Object > Transform > Transform Again: the last transformation, the plug-in's or the host's, once more.
void transformAgainStep(RunContext& ctx, const json&) {
    std::string why;
    if (!idleSession(ctx).transformAgain(&why)) throw StepError(why);
}

// Object > Expand on the selection.
void expandStep(RunContext& ctx, const json&) {
    std::string why;
    if (!idleSession(ctx).expandCommand(&why)) throw StepError(why);
}

// {"step": "ruler-units", "units": "millimeters"}: the rulers' units of the current document.
void rulerUnitsStep(RunContext& ctx, const json& step) {
    static constexpr const char* kChoices =
        "points, picas, inches, millimeters, centimeters, pixels, feet, meters or yards";
    const std::string name = textField(step, "units");
    const std::optional<RulerUnits> units = rulerUnitsFromName(name);
    // A name that reads as RulerUnits::Other is refused like an unknown one, since it is not a
    // unit the script can choose from the list.
    if (!units || *units == RulerUnits::Other) throw StepError("unknown units \"" + name + "\" (" + kChoices + ")");
    idleSession(ctx).setRulerUnits(*units);
}

// ---- isolation, symbols ------------------------------------------------------------------------------------

// The named art, or the one selected object.
void isolateStep(RunContext& ctx, const json& step) {
    Document& doc = ctx.document();
    ArtId art = kNoArt;
    if (step.contains("name")) {
        art = namedArt(doc, textField(step, "name"));
    } else {
        const std::vector<ArtId> selected = edits::selectedObjects(doc);
        // Without a name the selection decides, and only when it is exactly one object: none
        // leaves nothing to isolate, and with two or more the choice would be a guess.
        if (selected.size() != 1) throw StepError("select one art to isolate, or give its \"name\"");
        art = selected.front();
    }
    runEdit(ctx, "Isolate", [&](Document& d) { return edits::isolate(d, art); });
}

void exitIsolationStep(RunContext& ctx, const json&) { runEdit(ctx, "Exit Isolation", edits::exitIsolation); }

void openLibraryStep(RunContext& ctx, const json& step) {
    std::string why;
    // Goes straight to the session and asks for no document. A place-symbol step that names this
    // library has to come after it.
    if (!ctx.session().openLibrary(ctx.input(step).string(), &why)) throw StepError(why);
}

// {"step": "place-symbol", "symbol": "Qor Hex Nut", "library": "Quorvane Fasteners.ai", "at": [100, 80]}
void placeSymbolStep(RunContext& ctx, const json& step) {
    const std::string name = textField(step, "symbol");
    if (!step.contains("at")) throw StepError("\"at\" missing: the point [x, y] to place it at");
    const auto at = pointOf(step["at"], "\"at\"");
    Session& s = ctx.session();
    // Null stands for a step without "library". A title that is given but not open must not end up
    // as the same null, so it is refused below.
    const Document* library = nullptr;
    if (step.contains("library")) {
        const std::string title = textField(step, "library");
        library = s.library(title);
        if (!library) throw StepError("no symbol library \"" + title + "\" is open (open it with \"open-library\")");
    }
    runEdit(ctx, "Place Symbol", [&](Document& d) { return edits::placeSymbol(d, name, library, at); });
}

// ---- facts -------------------------------------------------------------------------------------------------

const std::map<std::string, ArtKind>& kindNames() {
    static const std::map<std::string, ArtKind> kinds = {
        {"group", ArtKind::Group},           {"path", ArtKind::Path},   {"compound-path", ArtKind::CompoundPath},
        {"placed", ArtKind::Placed},         {"raster", ArtKind::Raster}, {"plugin-art", ArtKind::PluginArt},
        {"text", ArtKind::Text},             {"symbol-instance", ArtKind::SymbolInstance}};
    return kinds;
}

// Gives the art's name, or its kind in brackets when it has none, so an unnamed path can be
// checked as "(path)". The result is never empty, and expectStep relies on that to tell isolation
// from none.
std::string describeArt(const Document& doc, ArtId id) {
    const std::string name = doc.name(id);
    if (!name.empty()) return name;
    for (const auto& [word, kind] : kindNames())
        if (doc.kind(id) == kind) return "(" + word + ")";
    return "(art)";
}

// Writes lists for messages: two items give ["Lid", "(path)"], and an empty list gives [].
std::string listText(const std::vector<std::string>& items) {
    std::string out = "[";
    for (std::size_t i = 0; i < items.size(); ++i) out += (i ? ", \"" : "\"") + items[i] + "\"";
    return out + "]";
}

// Every item is checked before use, and an empty list is accepted: "selection": [] states that
// nothing is selected.
std::vector<std::string> stringList(const json& v, const char* key) {
    if (!v.is_array()) throw StepError(std::string("\"") + key + "\" must be a list of texts");
    std::vector<std::string> out;
    for (const json& item : v) {
        if (!item.is_string()) throw StepError(std::string("\"") + key + "\" must be a list of texts");
        out.push_back(item.get<std::string>());
    }
    return out;
}

// Art of the document a user could count: everything in the layers but the host's own containers (the
// layers, the isolation container, the edit and result groups of plug-in art; their contents count),
// optionally of one kind and one name.
void expectCount(Document& doc, const json& step) {
    // Call this only when the step has "count": reading an absent key of a const JSON object with
    // [] is not allowed. expectStep makes sure of it, and likewise for "bounds".
    if (!step["count"].is_number_unsigned()) throw StepError("\"count\" must be a whole number from 0");
    const std::size_t want = step["count"].get<std::size_t>();
    std::optional<ArtKind> kind;
    std::string kindWord = "art";
    if (step.contains("kind")) {
        kindWord = textField(step, "kind");
        auto k = kindNames().find(kindWord);
        if (k == kindNames().end())
            throw StepError("unknown kind \"" + kindWord + "\" (group, path, compound-path, plugin-art, symbol-instance, text, placed, raster)");
        kind = k->second;
    }
    const std::optional<std::string> name = step.contains("name") ? std::optional(textField(step, "name")) : std::nullopt;
    std::size_t found = 0;
    const ArtId container = doc.isolatedArtParent();
    for (ArtId id : doc.allArt()) {
        // The last test looks at the parent, so it drops the groups directly inside plug-in art
        // but keeps what lies in them: a plug-in art whose result group holds one path counts as
        // 2. The layer test comes first, so a layer's parent, which may be no art at all, is not
        // asked for its kind.
        if (doc.isLayer(id) || id == container || doc.kind(doc.parent(id)) == ArtKind::PluginArt) continue;
        if (kind && doc.kind(id) != *kind) continue;
        if (name && doc.name(id) != *name) continue;
        ++found;
    }
    // The number must match exactly; more art than expected fails just as less does.
    if (found != want)
        throw StepError("expected " + std::to_string(want) + " " + kindWord + (name ? " named \"" + *name + "\"" : "") +
                        ", found " + std::to_string(found));
}

void expectBounds(Document& doc, const json& step) {
    const std::string name = textField(step, "name");
    const ArtId art = namedArt(doc, name);
    const json& b = step["bounds"];
    // The tests run from array to length to items, so the get<double>() calls in the comparison
    // below cannot meet a missing or non-numeric edge.
    if (!b.is_array() || b.size() != 4 || !std::all_of(b.begin(), b.end(), [](const json& v) { return v.is_number(); }))
        throw StepError("\"bounds\" must be [left, top, right, bottom]");
    const double tol = step.contains("tolerance") ? numberField(step, "tolerance") : 0.01;
    if (tol < 0) throw StepError("\"tolerance\" must be 0 or more");
    const auto got = doc.bounds(art);
    if (!got) throw StepError("\"" + name + "\" has no bounds");
    const double have[4] = {got->left, got->top, got->right, got->bottom};
    bool ok = true;
    // Each edge is compared on its own and the limit is included: with 0.01, a left edge of 10.004
    // matches 10 and one of 10.02 does not. A tolerance of 0 asks for equal numbers.
    for (std::size_t i = 0; i < 4; ++i) ok = ok && std::fabs(have[i] - b[i].get<double>()) <= tol;
    if (!ok) {
        json actual = json::array({have[0], have[1], have[2], have[3]});
        throw StepError("\"" + name + "\" has bounds " + actual.dump() + ", not " + b.dump() + " (tolerance " + json(tol).dump() + ")");
    }
}

// Takes a number or a list. A list has to match in length and order, the order being that of
// selectedObjects, with unnamed art written as describeArt does.
void expectSelection(Document& doc, const json& v) {
    std::vector<std::string> have;
    for (ArtId id : edits::selectedObjects(doc)) have.push_back(describeArt(doc, id));
    // Only whole numbers from 0 count as the number form; a negative or fractional one goes on to
    // stringList and is refused as not a list.
    if (v.is_number_unsigned()) {
        if (have.size() != v.get<std::size_t>())
            throw StepError("expected " + v.dump() + " selected, found " + std::to_string(have.size()) + " " + listText(have));
        return;
    }
    const std::vector<std::string> want = stringList(v, "selection");
    if (want != have) throw StepError("the selection is " + listText(have) + ", not " + listText(want));
}

void expectText(const char* what, const std::string& have, const json& v) {
    if (!v.is_string()) throw StepError(std::string("\"") + what + "\" must be a text");
    if (have != v.get<std::string>()) throw StepError(std::string("the ") + what + " text is \"" + have + "\", not " + v.dump());
}

// Checks every fact the step gives: {"step": "expect", "count": 2, "kind": "path"}, {"name": ..., "bounds":
// [l, t, r, b], "tolerance": ...}, {"selection": [names] or a number}, {"undo": text}, {"redo": text},
// {"document": title}, {"documents": [titles]}, {"isolated": name or false}.
void expectStep(RunContext& ctx, const json& step) {
    const bool any = step.contains("count") || step.contains("bounds") || step.contains("selection") || step.contains("undo") ||
                     step.contains("redo") || step.contains("document") || step.contains("documents") || step.contains("isolated");
    // Without this, a step that gives only "tolerance", say, would pass without having checked
    // anything.
    if (!any) throw StepError("no fact to check: give count, bounds, selection, undo, redo, document, documents or isolated");
    // These two only narrow another fact. When a step has both "count" and "bounds", "name" serves
    // both, and the bounds check then needs it to fit a single art.
    if ((step.contains("kind") || step.contains("name")) && !step.contains("count") && !step.contains("bounds"))
        throw StepError("\"kind\" and \"name\" go with \"count\" or \"bounds\"");
    // Asks the session alone and no current document, so an empty list can confirm that all
    // documents are closed. The facts are checked in turn, and the first that fails ends the step.
    if (step.contains("documents")) {
        const std::vector<std::string> want = stringList(step["documents"], "documents");
        const std::vector<std::string> have = ctx.session().documentTitles();
        if (want != have) throw StepError("the open documents are " + listText(have) + ", not " + listText(want));
    }
    if (step.contains("document")) expectText("current document's title", ctx.document().title(), step["document"]);
    if (step.contains("count")) expectCount(ctx.document(), step);
    if (step.contains("bounds")) expectBounds(ctx.document(), step);
    if (step.contains("selection")) expectSelection(ctx.document(), step["selection"]);
    if (step.contains("undo") || step.contains("redo")) {
        UndoHistory* h = ctx.session().host().undoHistory();
        // With no undo history the text counts as empty, so "undo": "" holds then as well.
        if (step.contains("undo")) expectText("undo", h ? h->undoText() : std::string(), step["undo"]);
        if (step.contains("redo")) expectText("redo", h ? h->redoText() : std::string(), step["redo"]);
    }
    if (step.contains("isolated")) {
        const Document& doc = ctx.document();
        const json& v = step["isolated"];
        // An empty text means no isolation here; isolated art without a name still gives its
        // bracketed kind.
        const std::string have = doc.isInIsolationMode() ? describeArt(doc, doc.isolatedArt()) : std::string();
        // Only false asks for no isolation. True names no art, so it falls through to the last
        // branch and is refused.
        if (v.is_boolean() && !v.get<bool>()) {
            if (!have.empty()) throw StepError("\"" + have + "\" is isolated");
        } else if (v.is_string()) {
            if (have.empty()) throw StepError("the document is not in isolation mode");
            if (have != v.get<std::string>()) throw StepError("\"" + have + "\" is isolated, not " + v.dump());
        } else {
            throw StepError("\"isolated\" must be the isolated art's name, or false");
        }
    }
}

}  // namespace

// Each key list has to follow its handler: a key the handler begins to read is refused until it is
// listed here.
void registerHostSteps(StepTable& table) {
    table.add("undo", {}, undoStep);
    table.add("redo", {}, redoStep);
    table.add("activate", {"title"}, activateStep);
    table.add("close", {"title"}, closeStep);
    table.add("move", {"dx", "dy"}, moveStep);
    table.add("rotate", {"angle", "about"}, rotateStep);
    table.add("scale", {"factor", "sx", "sy", "about"}, scaleStep);
    table.add("edit-anchor", {"name", "index", "part", "to"}, editAnchorStep);
    // The first text is the step's name in scripts, the second the name the edit is given in the
    // session.
    simpleEdit(table, "delete", "Clear", edits::remove);
    simpleEdit(table, "group", "Group", edits::group);
    simpleEdit(table, "ungroup", "Ungroup", edits::ungroup);
    simpleEdit(table, "bring-to-front", "Bring To Front", edits::bringToFront);
    simpleEdit(table, "send-to-back", "Send To Back", edits::sendToBack);
    table.add("transform-again", {}, transformAgainStep);
    table.add("expand", {}, expandStep);
    table.add("ruler-units", {"units"}, rulerUnitsStep);
    table.add("isolate", {"name"}, isolateStep);
    table.add("exit-isolation", {}, exitIsolationStep);
    table.add("open-library", {"file", "from"}, openLibraryStep);
    table.add("place-symbol", {"symbol", "library", "at"}, placeSymbolStep);
    // A new fact for expect needs its key here and also in the `any` test of expectStep, or a step
    // giving that fact alone is turned away as having none.
    table.add("expect", {"count", "kind", "name", "bounds", "tolerance", "selection", "undo", "redo", "document",
                          "documents", "isolated"},
              expectStep);
}

}  // namespace qorhost::app
