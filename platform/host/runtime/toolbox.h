#pragma once
// The host's toolbox: groups of sets of tools, each tool with a host number.

#include "platform/host/runtime/plugin_record.h"
#include "platform/suites/runtime/handles.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qorhost {

struct ToolRecord {
    QorHandle handle = 0;
    std::int32_t number = 0;
    std::string title;
    std::string internalName;
    int iconKind = 0, lightIcon = 0, darkIcon = 0, options = 0;
    PluginRecord* owner = nullptr;
    QorHandle optionsDialog = 0;  // the modal dialog a double click on the icon runs; 0: none
    std::size_t group = 0;  // index into the toolbox's groups
    std::size_t set = 0;    // index into the group's sets

    // The icons as ten picture ids (light 1x, 1.5x, 2x, 3x, 4x, then dark): each icon id N stands for its 1x
    // picture, N + 1 its 2x and N + 2 its 1.5x; 0 for an icon not given.
    std::array<int, 10> icons() const {
        const auto sizes = [](int n) { return std::array<int, 3>{n, n ? n + 2 : 0, n ? n + 1 : 0}; };
        const auto l = sizes(lightIcon), d = sizes(darkIcon);
        return {l[0], l[1], l[2], 0, 0, d[0], d[1], d[2], 0, 0};
    }
};

class Toolbox {
public:
    // groupToolNumber -2 (or a number no tool has) opens a new group; setToolNumber 0 opens a new set in the
    // group, else the tool joins that tool's set (which must be in the same group).
    const ToolRecord* add(PluginRecord* owner, const std::string& title, const std::string& internalName,
                          int iconKind, int lightIcon, int darkIcon, int options, std::int32_t groupToolNumber,
                          std::int32_t setToolNumber);
    bool remove(QorHandle tool);
    bool setOptionsDialog(QorHandle tool, QorHandle dialog);
    void removeAll(const PluginRecord* owner);

    const ToolRecord* find(QorHandle tool) const;
    const ToolRecord* findByNumber(std::int32_t number) const;
    // By internal name or title.
    const ToolRecord* findByName(const std::string& name) const;
    const std::vector<ToolRecord>& tools() const { return tools_; }
    // The tools of a group, set by set, in order of creation.
    std::vector<std::vector<std::int32_t>> groupLayout(std::size_t group) const;
    std::size_t groupCount() const { return groupSets_.size(); }

    QorHandle current() const { return current_; }
    void setCurrent(QorHandle tool) { current_ = tool; }

private:
    std::vector<ToolRecord> tools_;
    std::vector<std::size_t> groupSets_;  // number of sets per group
    std::int32_t nextNumber_ = 1;
    QorHandle current_ = 0;
};

}  // namespace qorhost
