// Adopting the current view and drawing scale of the Hot Door CADtools plug-in: find it among the host's
// plug-ins, ask its version, scale and view by plug-in messages, check every answer, and apply it; or fall
// back to what it left in the document.
//
// Everything the other plug-in writes is outside input: texts are read within their fields and keep only
// well-formed UTF-8 without control characters, and numbers that are not finite, a scale factor that is not
// positive, or a view outside the angles the Projection panel accepts count as no answer.

#include "ui/cad_link.h"

#include "core/global_settings.h"
#include "core/plugin.h"
#include "core/prefs.h"
#include "core/value_bounds.h"
#include "core/update_reply.h"
#include "ui/ui_common.h"

#include "platform/framework/alerts.h"
#include "platform/framework/current_document.h"
#include "platform/framework/host_block.h"
#include "platform/framework/plugin.h"
#include "platform/framework/third_party_plugin.h"

#include <cmath>
#include <cstring>

namespace qor {

using hdi::core::HostBlock;
using hdi::core::ThirdPartyPlugin;

namespace {

// ---- reading and writing the records ----

void putU64(unsigned char* block, std::uint64_t offset, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) block[offset + i] = static_cast<unsigned char>(v >> (8 * i));
}

std::int16_t getI16(const unsigned char* block, std::uint64_t offset) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(block[offset] | block[offset + 1] << 8));
}

double getDouble(const unsigned char* block, std::uint64_t offset) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | block[offset + i];
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

// A text field: up to its first zero byte, and never its last byte, so an unterminated field ends there;
// read as outside text, keeping only well-formed UTF-8 without control characters (a character cut by the
// field's end goes too).
std::string getText(const unsigned char* block, std::uint64_t offset, std::uint64_t fieldSize) {
    const char* p = reinterpret_cast<const char*>(block + offset);
    std::size_t n = 0;
    while (n + 1 < fieldSize && p[n] != '\0') ++n;
    return mv::displayableText(std::string_view(p, n), n);
}

// The header: only our own plug-in reference goes into it.
void putSender(HostBlock& block) {
    const hdi::core::Plugin* self = hdi::core::Plugin::get();
    putU64(block.data(), cadmsg::kSenderOffset,
           static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(self ? self->pluginRef() : nullptr)));
}

// One question: acquire, send, release. `answered` is whether the send succeeded and the record's success
// byte is set; the result is whether the release succeeded.
bool ask(ThirdPartyPlugin& cad, const std::string& selector, HostBlock& block, std::uint64_t okOffset,
         bool& answered) {
    answered = false;
    if (block.isEmpty()) return false;
    if (cad.acquire())
        answered = cad.send(kCadCallerName, selector, block.data(), block.size()) == kQorNoErr &&
                   block.data()[okOffset] != 0;
    return cad.release();
}

bool finite(std::initializer_list<double> values) {
    for (double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

struct ScaleAnswer {
    std::string name, units, separator, text;
    double factor = 1, second = 1, value = 1;
};

bool readScale(const unsigned char* b, ScaleAnswer& out) {
    out.factor = getDouble(b, cadmsg::kScaleFactor);
    out.second = getDouble(b, cadmsg::kScaleSecond);
    out.value = getDouble(b, cadmsg::kScaleValue);
    // The factor applies to every scaled measurement: it must be a ratio within the bound either way.
    if (!finite({out.factor, out.second, out.value}) || !isUsableRatio(out.factor)) return false;
    out.name = getText(b, cadmsg::kScaleName, cadmsg::kScaleNameSize);
    out.units = getText(b, cadmsg::kScaleUnits, cadmsg::kScaleUnitsSize);
    out.text = getText(b, cadmsg::kScaleText, cadmsg::kScaleTextSize);
    const unsigned char sep = b[cadmsg::kScaleSeparator];
    out.separator = sep >= 0x20 && sep < 0x7F ? std::string(1, static_cast<char>(sep)) : std::string(":");
    return true;
}

struct ViewAnswer {
    std::string name;
    double angle = 45, tilt = 35.26439, axis1 = 30, axis2 = -30;
    int flag = 1;
    double scale1 = 0.8165, scale2 = 0.8165, scale3 = 0.8165;
};

bool readView(const unsigned char* b, int version, ViewAnswer& out) {
    out.angle = getDouble(b, cadmsg::kViewAngle);
    out.tilt = getDouble(b, cadmsg::kViewTilt);
    out.axis1 = getDouble(b, cadmsg::kViewAxis1);
    out.axis2 = getDouble(b, cadmsg::kViewAxis2);
    if (!finite({out.angle, out.tilt, out.axis1, out.axis2})) return false;
    // The turn is 90 - angle; both must be views the Projection panel could show.
    if (out.tilt < -89 || out.tilt > 89 || out.angle < 0 || out.angle > 90) return false;
    if (version >= kCadVersionWithAxisScales) {
        out.scale3 = getDouble(b, cadmsg::kViewScale3);
        out.scale1 = getDouble(b, cadmsg::kViewScale1);
        out.scale2 = getDouble(b, cadmsg::kViewScale2);
        if (!finite({out.scale1, out.scale2, out.scale3}) || out.scale1 < 0 || out.scale2 < 0 || out.scale3 < 0)
            return false;
    }
    out.name = getText(b, cadmsg::kViewName, cadmsg::kViewNameSize);
    out.flag = b[cadmsg::kViewFlag];
    return true;
}

// ---- the settings they go into ----

double ratioFactor() { return isUsableScaleRatio(gGlobals.scaleRatio) ? 1 / gGlobals.scaleRatio : 1; }

void setScale(const ScaleAnswer& s) {
    gGlobals.cadScaleName = s.name;
    gGlobals.cadScaleValue1 = s.second;
    gGlobals.cadScaleUnits1 = s.units;
    gGlobals.cadScaleSeparator = s.separator;
    gGlobals.cadScaleValue2 = s.value;
    gGlobals.cadScaleUnits2 = s.text;
}

void setView(CadLinkState& link, const ViewAnswer& v) {
    gGlobals.cadViewName = v.name;
    gGlobals.cadViewAngle = v.angle;
    gGlobals.cadViewTilt = v.tilt;
    link.axisAngle1 = v.axis1;
    link.axisAngle2 = v.axis2;
    link.flag = v.flag;
    link.axisScale1 = v.scale1;
    link.axisScale2 = v.scale2;
    link.axisScale3 = v.scale3;
}

void stopSyncing() {
    gGlobals.useCADtoolsQor = false;
    gGlobals.useCADtoolsScale = false;
    savePreferences();
}

}  // namespace

void Plugin::buildCadStatusWindow() {
    cadLink.cadStatusWindow = hdi::core::FloatingDialog("CADtools", {200, 100});
    cadLink.cadStatusLabel = hdi::core::Label({10, 40}, "", 180);
    cadLink.cadStatusWindow.addWidget(cadLink.cadStatusLabel);
    cadLink.cadStatusWindow.hide();
}

bool Plugin::syncWithCadPlugin(bool explicitRequest) {
    if (!documentIsOpen()) return false;
    // However the link ends, it has set the scale: every label that shows it is written again as it returns.
    struct ScaleShown {
        Plugin& plugin;
        ~ScaleShown() { showDrawingScale(plugin); }
    } const scaleShown{*this};
    gGlobals.scaleFactor = ratioFactor();
    auto status = [this](const char* text) { cadLink.cadStatusLabel.setText(text); };
    auto hideStatus = [this] {
        if (cadLink.cadStatusWindow.visible()) cadLink.cadStatusWindow.hide();
    };
    auto giveUp = [&] {
        gGlobals.cadValid = false;
        hideStatus();
        return false;
    };

    status("Finding CADtools plugin...");
    cadLink.cadStatusWindow.show();
    ThirdPartyPlugin cad(kCadPluginName);
    if (cad.isEmpty()) cad = ThirdPartyPlugin(kCadPluginOtherName);
    if (cad.isEmpty()) {
        gGlobals.cadValid = false;
        hdi::core::showAlert("CADtools plugin cannot be found, preferences updated to not sync with CADtools.");
        hideStatus();
        stopSyncing();
        return false;
    }

    status("Connecting with CADtools...");
    int version = 0;
    bool accepted = false, released = false;
    {
        HostBlock block(cadmsg::kVersionSize);
        bool answered = false;
        if (!block.isEmpty()) putSender(block);
        released = ask(cad, kCadGetVersion, block, cadmsg::kVersionOk, answered);
        if (!answered) {
            // Only a user who asked hears it: the automatic link runs at every document change.
            if (explicitRequest) hdi::core::showAlert("This version of CADtools cannot export its settings");
        } else {
            const unsigned char* b = block.data();
            version = getI16(b, cadmsg::kVersionMajor) * 10000 + getI16(b, cadmsg::kVersionMinor) * 100 +
                      getI16(b, cadmsg::kVersionPatch);
            accepted = version > kCadFirstVersionRefused;
        }
    }
    if (!released || !accepted) return giveUp();

    status("Getting CADtools settings...");
    {
        HostBlock block(cadmsg::kScaleSize);
        if (!block.isEmpty()) {
            putSender(block);
            hdi::core::CurrentDocument* doc = hdi::core::currentDocument();
            putU64(block.data(), cadmsg::kScaleLayer, doc ? doc->currentLayer().id() : 0);
        }
        bool answered = false;
        released = ask(cad, kCadGetCurrentScale, block, cadmsg::kScaleOk, answered);
        ScaleAnswer scale;
        const bool usable = answered && readScale(block.data(), scale);
        if (usable) {
            setScale(scale);
            gGlobals.cadScaleFactor = scale.factor;
            gGlobals.cadValid = true;
        } else {
            setScale(ScaleAnswer{"", "", ":", ""});
            gGlobals.cadScaleFactor = 1;
            gGlobals.scaleFactor = ratioFactor();
        }
        if (!released || !usable) return giveUp();
    }

    status("Applying CADtools settings...");
    bool result = false;
    {
        HostBlock block(cadmsg::kViewSize);
        if (!block.isEmpty()) putSender(block);
        bool answered = false;
        released = ask(cad, kCadGetCurrentView, block, cadmsg::kViewOk, answered);
        ViewAnswer view;
        const bool usable = answered && readView(block.data(), version, view);
        if (usable) {
            gGlobals.cadValid = true;
            setView(cadLink, view);
        } else {
            setView(cadLink, ViewAnswer{});
            gGlobals.scaleFactor = ratioFactor();
        }
        result = released && usable;
    }
    if (!result) {
        gGlobals.cadValid = false;
        hideStatus();
        result = readCadSettingsFromDocument();
        if (!result) {
            if (explicitRequest)
                hdi::core::showAlert(
                    "Could not read CADtools settings. You may want to change preferences settings to not "
                    "automatically look for CADtools data.");
            else
                stopSyncing();
        }
    }

    hideStatus();
    if (!result) return false;
    if (gGlobals.useCADtoolsQor || explicitRequest) {
        setProjectionFromTiltTurn(gGlobals.cadViewTilt, 90 - gGlobals.cadViewAngle);
        // The setter leaves the CADtools view; this view is the CADtools one. Kept in the preferences too,
        // or the next document's reload of them would end the sync the user asked for.
        gGlobals.useCADtoolsQor = true;
        savePreferences();
    }
    if (gGlobals.useCADtoolsScale || explicitRequest) gGlobals.scaleFactor = gGlobals.cadScaleFactor;
    if (mv::gPrefs) mv::gPrefs->writeDocumentData();
    return true;
}

// CADtools' own record in the document is kept under names of its own that this plug-in does not know,
// so the document never yields a view: the values go back to their defaults.
bool Plugin::readCadSettingsFromDocument() {
    if (!documentIsOpen()) return false;
    gGlobals.cadValid = false;
    gGlobals.cadViewName.clear();
    gGlobals.cadViewAngle = 45;
    gGlobals.cadViewTilt = 35.26439;
    gGlobals.cadScaleUnits1.clear();
    gGlobals.cadScaleSeparator = ":";
    gGlobals.scaleFactor = ratioFactor();
    return false;
}

}  // namespace qor
