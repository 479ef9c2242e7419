#pragma once
// The plug-in's host actions: eight events with typed four-letter parameters, registered at start-up,
// recorded after each successful operation while the host records, and played back by the host's
// "Do Action" message, with or without the operation's numeric dialog (Plugin::registerActions,
// Plugin::recordAction, Plugin::playAction).
//
// Played with its dialog, an action opens the dialog on the recorded face and values (a move also records
// the face it was made on in the Move dialog, as 'txmd'); OK then does what playing without the dialog
// does, and anything but OK leaves everything as it was.
//
// A recording says how and where its operation was made, so that it plays back what was made whatever is set
// when it plays: a projection its pin and landing point ('pinx'... 'lndy', the unset point for the middle of
// the selection and no move) and whether the draw settings were applied ('styl'); a scale, rotation or shear
// the anchor it turned about ('ancx', 'ancy'); a rectangle or ellipse whether its tool's drag made it, drawn
// with the draw settings or not, and which sides the drag drew reversed ('drag', 'styl', 'flip'); and every
// operation that draws the Draw Settings panel's values it drew with ('fill', 'apwt', 'olwt'...). Its 'dupl' is
// what was done, "Always copy" included. Recordings without these keys play as they always did. Numbers kept
// as text are the shortest that read back as the values used. The event decides what is played: a 'mode' that
// is not the event's is refused with its reason.
//
// Played-back values come from action files the user can load, so each is checked before it reaches an
// operation: non-numbers, scale factors of 0 or less, shear angles of 90 degrees or more, sizes of 0 or
// less, unknown face codes and, for the scale, rotation and shear, a face text no recording writes are
// refused: the operation does not run, no dialog opens, and one alert says why. A played action that does nothing for another reason (nothing selected, a face the view shows
// edge-on) says why as its dialog's OK does, with the dialog or without it.

#include "geometry/projection.h"
#include "platform/values/angle.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qor {

// The action numbers (the 'mode' parameter).
enum HostAction : int {
    kProjectAction = 1,
    kExtrudeAction,
    kScaleAction,
    kRotateAction,
    kShearAction,
    kMoveAction,
    kRectangleAction,
    kEllipseAction,
};

struct ActionParameter {
    const char* key;    // four letters
    const char* label;  // as the host lists it, spacing included
    std::uint32_t type;  // kAIActionType...
    bool shown;
};

struct ActionEventSpec {
    int action;
    const char* eventId;
    const char* displayName;
    std::int32_t dialogStatus;  // given to the host when recorded
    std::vector<ActionParameter> parameters;
};

// In registration order, index = action - 1.
const std::vector<ActionEventSpec>& actionEvents();

// The 'face' text of a plane code, and the plane a played-back text stands for. Every plane an operation
// can record replays as itself, except the axonometric plane, which replays as the free plane (-1);
// texts not written by recording (the Move event's axis letters...) read as -1 too.
std::string faceTextForPlane(int plane);
int planeForFaceText(std::string_view text);

// How a move along direction `direction` by `distance` is recorded: along one of the projection's axes
// (Y code 7, X 10, Z 9, tried in that order) the axis letter, its code and the distance signed so that
// moving by it along the axis's own direction repeats the move; along no axis the given face text, code
// -1 and the distance unchanged (playback then moves along the recorded angle).
struct RecordedMoveAxis {
    std::string text;
    std::int32_t code = -1;
    double distance = 0.0;
};
RecordedMoveAxis recordedMoveAxis(hdi::core::Angle direction, double distance, const Projection& projection,
                                  const std::string& faceText);

// The screen direction playback moves along for a recorded axis code (7 or 8 Y, 9 Z, 10 X), else the
// recorded angle.
hdi::core::Angle playedMoveDirection(std::int32_t code, hdi::core::Angle recordedAngle, const Projection& projection);

// A recorded scale text ("150%", "150,5%", "150") as a factor (1.5, 1.505, 1.5); false for an empty text,
// one without a number, or a factor outside the ratio bound (not above 0 among them). The text's digits are
// read with the point moved two places, so that "33.333%" gives the double nearest 0.33333.
bool parseScaleText(std::string_view text, double& factor);
// The text recorded for a factor: the shortest percentage that parseScaleText reads back as it ("33.333%",
// "0.004%", "152.38095238095238%").
std::string percentText(double factor);
// The factor a percentage read from a field stands for, as parseScaleText reads its shortest text: 33.333
// gives the double nearest 0.33333 (33.333 × 0.01 is another).
double factorOfPercent(double percent);

}  // namespace qor
