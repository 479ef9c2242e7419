#pragma once
// Annotators draw feedback over the document views; the drawing suite serves their draw call (and, later,
// custom widgets). The stand-in host records every drawing call.

#include "platform/suites/runtime/handles.h"
#include "platform/suites/sp_basic.h"

#include <cstdint>

extern "C" {

inline constexpr const char* kQorAnnotatorSuite = "Qor Annotator Suite";
inline constexpr int kQorAnnotatorSuiteVersion = 1;

struct QorAnnotatorSuite {
    QorErr (*addAnnotator)(void* pluginRef, const char* name, QorHandle* annotator);
    QorErr (*removeAnnotator)(QorHandle annotator);
    QorErr (*setAnnotatorActive)(QorHandle annotator, bool active);
    bool (*isAnnotatorActive)(QorHandle annotator);
    // Asks for every view's annotations to be drawn again.
    QorErr (*invalidateAll)();
};

inline constexpr const char* kQorDrawingSuite = "Qor Drawing Suite";
inline constexpr int kQorDrawingSuiteVersion = 1;

struct QorDrawPoint {
    double x = 0.0;
    double y = 0.0;
};

// Coordinates are view pixels, y downward; colour components and opacity are 0..1.
struct QorDrawingSuite {
    QorErr (*setColor)(QorHandle context, double r, double g, double b, double opacity);
    QorErr (*getColor)(QorHandle context, double* r, double* g, double* b, double* opacity);
    QorErr (*setLineWidth)(QorHandle context, double width);
    QorErr (*setFont)(QorHandle context, std::int32_t kind, double size);
    QorErr (*line)(QorHandle context, QorDrawPoint from, QorDrawPoint to);
    QorErr (*rect)(QorHandle context, QorDrawPoint topLeft, QorDrawPoint bottomRight, bool filled);
    QorErr (*ellipse)(QorHandle context, QorDrawPoint topLeft, QorDrawPoint bottomRight, bool filled);
    QorErr (*polygon)(QorHandle context, const QorDrawPoint* points, std::int32_t count, bool closed, bool filled);
    QorErr (*text)(QorHandle context, const char* text, QorDrawPoint at);
    double (*measureText)(QorHandle context, const char* text);
    // A picture of the drawing plug-in's resources; an id they lack draws nothing (kQorBadParameter).
    QorErr (*image)(QorHandle context, std::int32_t pngId, QorDrawPoint topLeft);
};

}  // extern "C"
