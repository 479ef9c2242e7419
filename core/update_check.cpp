// The update check: asks the maker's web site for the current version, shows the Update dialog when a newer
// one exists (or, for a check the user asked for, when none does), and opens the download address in the
// system browser. Nothing is downloaded into the plug-in or installed.

#include "core/base_prefs.h"
#include "core/numeric_field.h"
#include "core/prefs_keys.h"
#include "core/startup_messages.h"
#include "core/update_reply.h"
#include "core/update_request.h"

#include "platform/framework/alerts.h"
#include "platform/framework/callback.h"
#include "platform/framework/date.h"
#include "platform/framework/illustrator.h"
#include "platform/framework/net/internet_get.h"

#include <algorithm>

namespace mv {

namespace {
constexpr const char* kCheckPath = "/check/currentversion.php?p=QRVN23";
constexpr const char* kDownloadFolder = "/software/plugins/";
// takeDaysField uses this as a threshold: an interval above it brings up kRecommendation, while
// one equal to it passes without remark.
constexpr int kDefaultInterval = kDefaultCheckInterval;

const std::string kRecommendation = "Update checks to this version of Quorvane are recommended at least every 30 days.";
const std::string kUpToDate = "Your Quorvane plugin is up to date.";
const std::string kUnsupported = "This version of Quorvane is not currently supported.";
const std::string kSupport = "Support at https://www.morvain.com/support/";

bool allDigits(const std::string& s) {
    // An empty text passes, because all_of holds for an empty range. That lets the user clear the
    // field while typing; takeDaysField deals with a field left empty.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The days between automatic checks: a whole number within the interval limits, brought to the nearer one.
qor::NumericField daysKind(const hdi::core::TextField& field) {
    qor::NumericField f;
    f.whole = true;
    f.low = kMinCheckInterval;
    f.high = kMaxCheckInterval;
    f.clamps = true;
    f.decimals = 0;
    f.room = qor::fieldRoom(field);
    f.invalid = "Please enter a valid number of days between update checks.";
    f.range = "The days between update checks must be a whole number from {low} to {high}.";
    return f;
}
}  // namespace

// Builds the dialog once and keeps it: later calls return at the first line. Anything that can
// change between two showings (message, days text, check box) must therefore be set again in
// showUpdateDialog, not only here.
void mvBasePrefs::buildUpdateDialog() {
    if (!updateDialog.isEmpty()) return;
    updateDialog = hdi::core::ModalDialog("Update Quorvane", {320, 200});
    updateLabel = hdi::core::Label({20, 20}, "An update to Quorvane plugin is available.", 270, 100);
    updateDialog.addWidget(updateLabel);
    autoCheckBox = hdi::core::Checkbox({20, 132}, "Check for updates every", 165, autoVCheck ? 1 : 0);
    autoCheckBox.setClickCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::onAutoCheckToggled));
    updateDialog.addWidget(autoCheckBox);
    daysField = hdi::core::TextField({184, 130}, 40, daysText);
    daysField.setTextStyle(20);
    daysField.setEnabled(autoVCheck);
    daysField.setValueChangingCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::filterDaysField));
    daysField.setValueChangedCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::onDaysFieldChanged));
    // daysKind measures the room in the field, so the field has to exist first. It is created with
    // the old daysText and then given the text worked out from vCheckFreq.
    daysText = qor::fieldText(daysKind(daysField), vCheckFreq);
    daysField.setText(daysText);
    updateDialog.addWidget(daysField);
    updateDialog.addWidget(hdi::core::Label({daysField.frame().right + 4, 132}, "days", 36));
    // Escape only dismisses: "Not Now" is the cancel button, and a download starts only from "Get Update".
    hdi::core::Button notNow({20, 164}, "Not Now", 135, hdi::core::Button::kCancelButton);
    notNow.setClickCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::onNotNow));
    updateDialog.addWidget(notNow);
    hdi::core::Button get({165, 164}, "Get Update", 135, hdi::core::Button::kDefaultButton);
    get.setClickCallback(hdi::core::__Callback<mvBasePrefs>(this, &mvBasePrefs::getUpdate));
    updateDialog.addWidget(get);
}

// Lets through one scheduled check for the life of this object. The flag is set before autoVCheck
// and checkDue are looked at, so a run that finds nothing due uses up the turn as well.
void mvBasePrefs::runScheduledUpdateCheck() {
    updateTimer_ = 0;
    if (shutDown_ || scheduledCheckRun) return;
    scheduledCheckRun = true;
    if (autoVCheck && checkDue) checkForUpdate(false);
}

// Keeps at most one check in flight. A second call adds its manual flag to the waiting request
// instead of starting another: an automatic check joined by a user's becomes manual (false ||
// true), so its answer is shown, and an automatic call never silences a manual one.
void mvBasePrefs::checkForUpdate(bool manual) {
    if (shutDown_) return;
    for (const auto& inFlight : requests_) {
        if (inFlight->kind != Request::Kind::Check) continue;
        inFlight->manual = inFlight->manual || manual;
        manualCheck = inFlight->manual;
        return;
    }
    manualCheck = manual;
    auto request = std::make_unique<Request>();
    Request* r = request.get();
    r->owner = this;
    r->kind = Request::Kind::Check;
    r->manual = manual;
    r->url = std::string(kSite) + kCheckPath;
    r->get = std::make_unique<hdi::core::InternetGET>(r->url, hdi::core::__Callback<Request>(r, &Request::onResponse),
                                                      hdi::core::__Callback<Request>(r, &Request::onFailure));
    // Moving the unique_ptr into the list leaves the Request itself where it is on the heap, so r
    // and the callbacks bound to it stay valid. It must be listed before start(), since
    // requestAnswered ignores a request it can't find there.
    requests_.push_back(std::move(request));
    if (!r->get->start()) {
        // The request just added is the last one. From here r points to a freed object, so only
        // the parameter is used.
        requests_.pop_back();
        handleCheckFailure(manual, "The request could not be made.");
    }
}

void mvBasePrefs::requestAnswered(Request* request, bool succeeded) {
    auto it = std::find_if(requests_.begin(), requests_.end(), [request](const auto& r) { return r.get() == request; });
    if (it == requests_.end()) return;
    // Ownership leaves the list before the answer is handled, so code reached from the handlers,
    // such as getUpdate, can add to requests_ without disturbing this one.
    std::unique_ptr<Request> done = std::move(*it);
    requests_.erase(it);
    const Request::Kind kind = done->kind;
    const bool manual = done->manual;
    const std::string url = done->url;
    const std::string body = done->get->responseText();
    const std::string error = done->get->errorText();
    // The request that is calling back goes away here; only copies are used below.
    done.reset();
    // A download request opens the browser whether it succeeded or failed; the flag matters only
    // for checks.
    if (kind == Request::Kind::Download) {
        hdi::core::Illustrator::openURL(url);
        return;
    }
    if (succeeded) handleCheckReply(manual, body);
    else handleCheckFailure(manual, error);
}

// Sorts the reply by kind and by who asked. A newer version opens the dialog for both; an
// automatic check otherwise posts a message at most, and a manual one always gets an alert or the
// dialog. Only the paths that reach showUpdateDialog move the due date.
void mvBasePrefs::handleCheckReply(bool manual, const std::string& body) {
    const UpdateReply reply = parseUpdateReply(body);
    if (reply.kind == UpdateReply::Kind::Invalid) {
        // No answer from the site (an empty reply, or some other server's page): only the user who asked hears.
        if (manual) {
            hdi::core::showAlert("The software update check for the Quorvane plugin failed. Please look for a product "
                                 "update at https://www.morvain.com/ and contact " + kSupport +
                                 " if the problem persists.");
            // The flag is otherwise cleared at the end of showUpdateDialog, which this path
            // doesn't reach.
            manualCheck = false;
        }
        return;
    }
    std::string message;
    // Only the numbers are compared. "25.10" against "25.1" gives 10 > 1 and is newer, while
    // "25.1beta" has the same parts as "25.1" and so is not.
    if (reply.kind == UpdateReply::Kind::Version && compareVersions(reply.parts, versionParts(kOwnVersion)) > 0) {
        message = "Quorvane update available: " + displayableText(reply.text);
    } else if (reply.kind == UpdateReply::Kind::Unsupported) {
        if (!manual) {
            postMessage(kUnsupported);
            return;
        }
        message = kUnsupported;
    } else if (!manual) {
        // The due date stays, so the check runs again at the next start-up.
        if (reply.kind == UpdateReply::Kind::NotListed)
            postMessage("The plugin Quorvane is not currently listed. Please contact " + kSupport + ".");
        return;
    } else {
        message = kUpToDate;
    }
    showUpdateDialog(message);
}

// An automatic check fails silently and keeps its due date. For a manual one the error text, which
// comes from outside, is filtered and cut to 200 bytes before it is shown.
void mvBasePrefs::handleCheckFailure(bool manual, const std::string& error) {
    if (!manual) return;
    postMessage("Unable to establish internet connection to check for Quorvane plugin update: " +
                displayableText(error, 200));
}

void mvBasePrefs::showUpdateDialog(const std::string& message) {
    buildUpdateDialog();
    updateLabel.setText(message);
    daysField.setText(daysText);
    autoCheckBox.setChecked(autoVCheck);
    daysField.setEnabled(autoVCheck);
    if (autoVCheck) daysField.focus();
    else daysField.giveUpFocus();
    updateDialog.show();
    // Runs for manual and automatic checks alike, so a check by hand that ends in the dialog also
    // puts off the next automatic one.
    scheduleNextUpdateCheck();
    checkDue = false;
    manualCheck = false;
}

void mvBasePrefs::scheduleNextUpdateCheck() {
    // The clamp comes before the date is worked out, so an interval outside the limits, wherever
    // it was set, can't produce a due date too near or too far.
    vCheckFreq = std::clamp(vCheckFreq, kMinCheckInterval, kMaxCheckInterval);
    vCheckDue = hdi::core::Date::today().plusDays(vCheckFreq).format("Y-m-d");
    checkDue = false;
    flushPrefs();
}

// Takes effect on the click, without waiting for a button: the days field follows the box, and
// only switching off brings the message.
void mvBasePrefs::onAutoCheckToggled() {
    autoVCheck = autoCheckBox.checked();
    daysField.setEnabled(autoVCheck);
    if (autoVCheck) {
        daysField.focus();
    } else {
        daysField.giveUpFocus();
        postMessage("Are you sure you want to disable this? " + kRecommendation);
    }
}

void mvBasePrefs::filterDaysField() {
    // Only digits: whatever else a key or a paste brings in is taken back.
    const std::string text = daysField.text();
    // daysText holds the last accepted text. With "30" in the field, typing "a" gives "30a", which
    // fails the test, and the field goes back to "30".
    if (allDigits(text)) daysText = text;
    else daysField.setText(daysText);
}

void mvBasePrefs::onDaysFieldChanged() { daysField.giveUpFocus(); }

// Shared by both buttons, so the interval and the check box are kept whether the user declines or
// downloads.
void mvBasePrefs::takeDaysField() {
    // A number out of the limits is told and brought within them; text that gives none (an empty field) is told
    // and the interval in force stays.
    const qor::NumericField kind = daysKind(daysField);
    const qor::FieldReading read = qor::readField(kind, daysField.text());
    qor::tellProblem(kind, read);
    if (read.outcome != qor::FieldReading::Outcome::Unreadable) {
        vCheckFreq = static_cast<std::int32_t>(read.value);
        if (vCheckFreq > kDefaultInterval) postMessage(kRecommendation);
    }
    scheduleNextUpdateCheck();
    // Written after scheduleNextUpdateCheck, which may have clamped vCheckFreq, so the next
    // showing starts from the interval in force and not from what was typed.
    daysText = qor::fieldText(kind, vCheckFreq);
    autoVCheck = autoCheckBox.checked();
}

// Declining the update still stores the settings made in the dialog.
void mvBasePrefs::onNotNow() {
    takeDaysField();
    writePrefs();
    flushPrefs();
    updateDialog.endModal();
}

void mvBasePrefs::getUpdate() {
    // Holding Alt picks the beta. The key is read first, because takeDaysField can put up messages
    // and the key may be released meanwhile.
    const bool beta = (hdi::core::Illustrator::modifierKeys() & hdi::core::kAltKey) != 0;
    takeDaysField();
    updateDialog.endModal();
    flushPrefs();
    const std::string suffix = beta ? "_beta" : "";
    // With major version 28 the name is "Quorvane23-28x64". The file is then
    // "Quorvane23-28x64.zip" in folder "win", or "Quorvane23-28x64_beta.zip" in "win_beta" for a
    // beta.
    downloadName = "Quorvane23-" + std::to_string(hdi::core::Illustrator::majorVersion()) + "x64";
    downloadUrl = std::string(kSite) + kDownloadFolder + "win" + suffix + "/" + downloadName + suffix + ".zip";

    auto request = std::make_unique<Request>();
    Request* r = request.get();
    r->owner = this;
    r->kind = Request::Kind::Download;
    r->url = downloadUrl;
    r->get = std::make_unique<hdi::core::InternetGET>(r->url, hdi::core::__Callback<Request>(r, &Request::onResponse),
                                                      hdi::core::__Callback<Request>(r, &Request::onFailure));
    requests_.push_back(std::move(request));
    // If the request starts, requestAnswered opens the address later; if not, it is opened here.
    // The member downloadUrl is used because r is gone after pop_back.
    if (!r->get->start()) {
        requests_.pop_back();
        hdi::core::Illustrator::openURL(downloadUrl);
    }
}

}  // namespace mv
