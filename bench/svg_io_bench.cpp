// Opening and exporting SVG at document scale: a drawing of 2,000 closed paths of 50 cubic segments
// (100,000 anchors, about 5 MB of SVG), opened and exported by the host as `qorhost run` does for its
// "open" and "export" steps, against a plain pass over the same file: pugixml parses it, every path's
// coordinates are read, mapped by the artboard mapping, formatted to four decimals and written back.
// The host's open and export should cost at most 2.5 times the plain pass. The whole projection job as
// `qorhost run` does it (the plug-in started, the file opened, Select All, "Project to Left", the document
// exported, the plug-in stopped) should cost at most 2 times the plain pass.
#include "bench/scalloped_drawing.h"
#include "core/plugin_entry.h"
#include "platform/host/io/document_files.h"
#include "platform/host/runtime/session.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

extern "C" QorErr PluginMain(const char* caller, const char* selector, void* message);

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The drawing as an SVG file the host wrote, in a folder of its own.
struct DrawingFile {
    fs::path folder = fs::temp_directory_path() / ("qor-svg-io-bench-" + std::to_string(::getpid()));
    fs::path svg = folder / "drawing.svg";
    std::int64_t bytes = 0;
    DrawingFile() {
        fs::create_directories(folder);
        qorhost::Document doc("Drawing");
        qorbench::addGroupOfPaths(doc, 2000, 50);
        qorhost::exportSvgFile(doc, svg);
        bytes = static_cast<std::int64_t>(fs::file_size(svg));
    }
    ~DrawingFile() { fs::remove_all(folder); }
    DrawingFile(const DrawingFile&) = delete;
    DrawingFile& operator=(const DrawingFile&) = delete;
};

// ---- the plain pass ------------------------------------------------------------------------------------

// The root's viewBox mapped onto its width and height, centred and uniformly scaled, keeping the viewBox's
// origin: x' = x * scale + dx.
struct Mapping {
    double scale = 1, dx = 0, dy = 0;
};

double leadingNumber(std::string_view s) {
    double v = 0;
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}

Mapping artboardMapping(pugi::xml_node svg) {
    double box[4] = {0, 0, 0, 0};
    std::string_view vb = svg.attribute("viewBox").value();
    for (double& v : box) {
        while (!vb.empty() && (std::isspace(static_cast<unsigned char>(vb.front())) || vb.front() == ',')) vb.remove_prefix(1);
        const auto [end, ec] = std::from_chars(vb.data(), vb.data() + vb.size(), v);
        if (ec != std::errc()) return {};
        vb.remove_prefix(static_cast<std::size_t>(end - vb.data()));
    }
    if (box[2] <= 0 || box[3] <= 0) return {};
    double width = leadingNumber(svg.attribute("width").value()), height = leadingNumber(svg.attribute("height").value());
    if (width <= 0) width = box[2];
    if (height <= 0) height = box[3];
    const double s = std::min(width / box[2], height / box[3]);
    return {s, (width - box[2] * s) / 2, (height - box[3] * s) / 2};
}

void appendNumber(std::string& out, double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    if (ec != std::errc()) return;
    char* dot = std::find(buf, end, '.');
    if (dot != end) {
        while (end[-1] == '0') --end;
        if (end[-1] == '.') --end;
    }
    if (end - buf == 2 && buf[0] == '-' && buf[1] == '0') out += '0';
    else out.append(buf, end);
}

// Path data with every coordinate pair mapped: commands kept, numbers alternating x and y (the drawing's data
// holds M, L, C and Z).
std::string mappedPathData(std::string_view d, const Mapping& m) {
    std::string out;
    out.reserve(d.size() + d.size() / 8);
    bool x = true;
    const char* p = d.data();
    const char* end = p + d.size();
    while (p < end) {
        const char c = *p;
        if (std::isalpha(static_cast<unsigned char>(c))) {
            out += c;
            x = true;
            ++p;
        } else if (c == ' ' || c == ',' || c == '\n' || c == '\t' || c == '\r') {
            ++p;
        } else {
            double v = 0;
            const auto [next, ec] = std::from_chars(p, end, v);
            if (ec != std::errc()) return out;
            if (out.back() != 'M' && out.back() != 'L' && out.back() != 'C') out += ' ';
            appendNumber(out, x ? v * m.scale + m.dx : v * m.scale + m.dy);
            x = !x;
            p = next;
        }
    }
    return out;
}

// The whole plain pass from file to file; the number of cubic segments it mapped. Kept out of line (as the
// host's pass below) so that an instruction count can be taken for it alone
// (valgrind --tool=callgrind --toggle-collect='*plainPass*').
[[gnu::noinline]] std::int64_t plainPass(const fs::path& in, const fs::path& out) {
    const std::string text = readText(in);
    pugi::xml_document xml;
    if (!xml.load_buffer(text.data(), text.size())) return -1;
    const pugi::xml_node svg = xml.document_element();
    const Mapping m = artboardMapping(svg);
    std::int64_t curves = 0;
    for (pugi::xpath_node found : svg.select_nodes("//path")) {
        pugi::xml_attribute d = found.node().attribute("d");
        const std::string mapped = mappedPathData(d.value(), m);
        curves += std::count(mapped.begin(), mapped.end(), 'C');
        d.set_value(mapped.c_str());
    }
    if (!xml.save_file(out.c_str(), "  ", pugi::format_indent, pugi::encoding_utf8)) return -1;
    return curves;
}

void BM_PlainSvgPass(benchmark::State& state) {
    DrawingFile file;
    const fs::path out = file.folder / "plain.svg";
    std::int64_t curves = 0;
    for (auto _ : state) {
        curves = plainPass(file.svg, out);
        if (curves < 0) return state.SkipWithError("pugixml could not read or write the drawing");
    }
    state.counters["curves"] = static_cast<double>(curves);
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_PlainSvgPass)->Unit(benchmark::kMillisecond);

// ---- the host ------------------------------------------------------------------------------------------

// The "open" and "export" steps of `qorhost run`: the file read into a new document, then written as SVG.
[[gnu::noinline]] void hostOpenExport(const fs::path& in, const fs::path& out) {
    qorhost::OpenResult opened = qorhost::openDocumentFile(in);
    qorhost::exportSvgFile(*opened.doc, out);
}

void BM_HostOpenExport(benchmark::State& state) {
    DrawingFile file;
    const fs::path out = file.folder / "out.svg";
    for (auto _ : state) hostOpenExport(file.svg, out);
    if (fs::file_size(out) < static_cast<std::uintmax_t>(file.bytes) * 9 / 10) state.SkipWithError("the export lost art");
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_HostOpenExport)->Unit(benchmark::kMillisecond);

// The whole job of `qorhost run` with the steps open, select-all, menu "Project to Left" and export: the
// plug-in started in a new host (its application data in `appData`), the file read into a new document, all
// of it selected and the plug-in told, the menu command invoked, the document written as SVG, the plug-in
// stopped. False when a step failed.
[[gnu::noinline]] bool hostProjectJob(const fs::path& in, const fs::path& out, const fs::path& appData) {
    qorhost::HostOptions options;
    options.appDataFolder = appData.string();
    qorhost::Session session(options);
    if (!session.loadLinked(&PluginMain, "Quorvane") || !session.start() || qor::gPlugin == nullptr) return false;
    qorhost::OpenResult opened = qorhost::openDocumentFile(in);
    qorhost::Document& doc = session.addDocument(std::move(opened.doc));
    doc.selectAll();
    session.flush();
    const auto before = doc.revision();
    if (session.invokeMenu("Project to Left", "Axonometric") != qorhost::Session::MenuResult::Invoked ||
        doc.revision() == before)
        return false;
    qorhost::exportSvgFile(doc, out);
    session.stop();
    return true;
}

void BM_HostProjectJob(benchmark::State& state) {
    DrawingFile file;
    const fs::path out = file.folder / "projected.svg", appData = file.folder / "appdata";
    fs::create_directories(appData);
    for (auto _ : state)
        if (!hostProjectJob(file.svg, out, appData)) return state.SkipWithError("the plug-in did not project the drawing");
    if (fs::file_size(out) < static_cast<std::uintmax_t>(file.bytes) * 9 / 10) state.SkipWithError("the export lost art");
    state.SetBytesProcessed(state.iterations() * file.bytes);
}
BENCHMARK(BM_HostProjectJob)->Unit(benchmark::kMillisecond);

}  // namespace
