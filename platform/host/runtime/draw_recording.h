#pragma once
// What a draw callback drew, call by call, with the state in force (colour, line width, font).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qorhost {

struct PluginRecord;

struct DrawOp {
    enum Kind { Line, Rect, Ellipse, Polygon, Text, Image } kind = Line;
    std::vector<std::pair<double, double>> points;  // view pixels
    bool filled = false;
    bool closed = false;
    std::string text;
    int imageId = 0;
    double r = 0, g = 0, b = 0, opacity = 1;
    double lineWidth = 1;
    int fontKind = 0;
    double fontSize = 11;
    std::string source;  // the annotator (or widget) that drew it
    const PluginRecord* owner = nullptr;  // the plug-in that drew it: its resources hold the pictures
};

class DrawRecording {
public:
    explicit DrawRecording(std::string source = {}, const PluginRecord* owner = nullptr)
        : source_(std::move(source)), owner_(owner) {}
    const PluginRecord* owner() const { return owner_; }

    void setColor(double r, double g, double b, double opacity) { r_ = r, g_ = g, b_ = b, opacity_ = opacity; }
    void getColor(double& r, double& g, double& b, double& opacity) const { r = r_, g = g_, b = b_, opacity = opacity_; }
    void setLineWidth(double w) { lineWidth_ = w; }
    void setFont(int kind, double size) { fontKind_ = kind, fontSize_ = size; }
    void add(DrawOp op);
    // A fixed-pitch estimate: 0.6 of the font size per character of the longest line.
    double measureText(const std::string& text) const;

    const std::vector<DrawOp>& ops() const { return ops_; }

private:
    std::string source_;
    const PluginRecord* owner_ = nullptr;
    std::vector<DrawOp> ops_;
    double r_ = 0, g_ = 0, b_ = 0, opacity_ = 1, lineWidth_ = 1;
    int fontKind_ = 0;
    double fontSize_ = 11;
};

}  // namespace qorhost
