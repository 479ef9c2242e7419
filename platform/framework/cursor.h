#pragma once
// A cursor: one of the host's built-in kinds, or three PNG images (1x, 1.5x, 2x) with a hot spot.

#include <cstdint>

namespace hdi::core {

class Cursor {
public:
    Cursor() = default;
    explicit Cursor(int kind) : kind_(kind) {}
    Cursor(int id1x, int id15x, int id2x, int hotX, int hotY)
        : ids_{id1x, id15x, id2x}, hotX_(hotX), hotY_(hotY), images_(true) {}

    bool isEmpty() const { return !images_ && kind_ == 0; }
    int kind() const { return kind_; }
    bool isImage() const { return images_; }
    int imageId() const { return ids_[0]; }

    void makeCurrent() const;

private:
    int kind_ = 0;
    int ids_[3] = {0, 0, 0};
    int hotX_ = 0, hotY_ = 0;
    bool images_ = false;
};

}  // namespace hdi::core
