#pragma once
// Drawing inside an annotator's draw callback (and, later, a custom widget's): the calls go to the draw
// context of the message being handled and do nothing outside one. Coordinates are view pixels, y downward.

#include "platform/values/color.h"
#include "platform/values/point.h"
#include "platform/values/rect.h"

#include <string>
#include <vector>

namespace hdi::core::annotation {

// Asks the host to draw every view's annotations again.
void invalidateAll();

void setColor(const Color& c);
Color getColor();
void setLineWidth(double width);
void setFont(int kind, double size);
void drawLine(const Point& from, const Point& to);
void drawRect(const Point& topLeft, const Point& bottomRight, bool filled);
void drawEllipse(const Point& topLeft, const Point& bottomRight, bool filled);
void drawPolygon(const std::vector<Point>& points, bool closed, bool filled);
// Multi-line texts are drawn line under line from the top-left point.
void drawText(const std::string& text, const Point& topLeft);
double measureText(const std::string& text);
// A picture of the plug-in's resources by id. An id the resources lack draws nothing and gives false.
bool drawImage(int pngId, const Point& topLeft);

// True while a draw context is available.
bool isDrawing();

}  // namespace hdi::core::annotation
