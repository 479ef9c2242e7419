// The pictures plug-ins name: which sets they named, which ids their resources lack, and the cursor shown.

#include "platform/host/runtime/host.h"

#include <algorithm>

namespace qorhost {

// Returns true when each nonzero id is found in the owner's resources. For PictureNeed::Drawn the
// picture itself must be obtained; otherwise a file named for the id is enough. With a null owner,
// every nonzero id counts as missing.
bool Host::notePictures(const PluginRecord* owner, const std::array<int, 10>& ids, const std::string& where,
                        PictureNeed need) {
    // The ids are compared slot by slot, so the same set in another order is a new use. A repeat
    // keeps the place recorded first.
    const bool known = std::any_of(pictureUses_.begin(), pictureUses_.end(),
                                   [&](const PictureUse& u) { return u.owner == owner && u.ids == ids; });
    if (!known) pictureUses_.push_back(PictureUse{owner, ids, where});
    bool all = true;
    for (int id : ids) {
        if (id == 0 || (owner && (need == PictureNeed::Drawn ? owner->resources.picture(id).has_value()
                                                             : owner->resources.namesFile(id))))
            continue;
        all = false;
        // The loop goes on after a miss, so one call lists every missing id.
        noteMissingPicture(owner, id, where);
    }
    return all;
}

void Host::noteMissingPicture(const PluginRecord* owner, int id, const std::string& where) const {
    std::string line = where + ": no picture " + std::to_string(id) + " among the resources of " +
                       (owner ? owner->name : std::string("an unknown plug-in"));
    // Whole lines are compared: one id missing in two places gives two lines.
    if (std::find(missingPictures_.begin(), missingPictures_.end(), line) == missingPictures_.end())
        missingPictures_.push_back(std::move(line));
}

std::optional<Picture> Host::picture(const PluginRecord* owner, int id) const {
    if (!owner || id == 0) return std::nullopt;
    std::optional<Picture> p = owner->resources.picture(id);
    if (!p && owner->resources.namesFile(id)) {
        // Named with its file present, so not listed then: listed now, where it was named first.
        const auto use = std::find_if(pictureUses_.begin(), pictureUses_.end(), [&](const PictureUse& u) {
            // The id is nonzero here, so the zeros that pad a set cannot match.
            return u.owner == owner && std::find(u.ids.begin(), u.ids.end(), id) != u.ids.end();
        });
        noteMissingPicture(owner, id, use != pictureUses_.end() ? use->where : std::string("picture shown"));
    }
    return p;
}

void Host::setCursorImages(const PluginRecord* owner, std::array<int, 3> ids, int hotX, int hotY) {
    cursor_ = Cursor{0, ids, hotX, hotY, owner};
    // Zeros fill the seven slots a cursor does not use, and notePictures passes over them.
    notePictures(owner, {ids[0], ids[1], ids[2], 0, 0, 0, 0, 0, 0, 0}, "cursor");
}

}  // namespace qorhost
