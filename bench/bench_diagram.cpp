// Reading a level diagram into the model against a bare pugixml parse of the same text.
// Target: the model read costs at most 1.5 times the bare parse ("ratio" counter).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>
#include <sstream>
#include <string>

#include "level/diagram/DiagramReader.h"

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    // Binary mode keeps the bytes as they are on disk; a file that cannot be opened gives an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A busy level far beyond what designers draw: hooks, cats and ropes with hints, in draw.io's form.
std::string GeneratedDiagram(int pieces) {
    // Each piece adds four cells (hook, cat, rope, plain note), so 2000 pieces make 8000 cells.
    // Nothing is random, so every run parses the same text.
    std::ostringstream os;
    os << "<mxfile host=\"Electron\"><diagram id=\"big\" name=\"big\"><mxGraphModel dx=\"1035\" dy=\"1600\">"
          "<root><mxCell id=\"0\"/><mxCell id=\"1\" parent=\"0\"/>";
    for (int i = 0; i < pieces; ++i) {
        // Steps that share no factor with the ranges spread the hooks out: piece 30 lands at x =
        // 1110 % 1000 = 110, y = 1590 % 1500 = 90. A pair of coordinates comes back only after
        // 3000 pieces.
        int x = (i * 37) % 1000, y = (i * 53) % 1500;
        os << "<object label=\"Hook\" prefab=\"Hook\" id=\"h" << i << "\"><mxCell style=\"ellipse;whiteSpace=wrap;"
           << "html=1;aspect=fixed;fillColor=#666666;\" vertex=\"1\" parent=\"1\"><mxGeometry x=\"" << x
           << "\" y=\"" << y << "\" width=\"30\" height=\"30\" as=\"geometry\"/></mxCell></object>";
        os << "<object label=\"Cat\" prefab=\"Cat\" scale=\"-2\" id=\"c" << i << "\"><mxCell style=\"rounded=1;"
           << "whiteSpace=wrap;html=1;rotation=30;\" vertex=\"1\" parent=\"1\"><mxGeometry x=\"" << x + 10
           << "\" y=\"" << y + 200 << "\" width=\"150\" height=\"150\" as=\"geometry\"/></mxCell></object>";
        // The rope's source and target are the ids of the hook and cat written just above, so both
        // ends exist in the diagram.
        os << "<object label=\"\" prefab=\"Rope\" hint=\"" << i + 1 << "\" id=\"r" << i << "\"><mxCell style=\""
           << "endArrow=none;html=1;strokeWidth=3;\" edge=\"1\" parent=\"1\" source=\"h" << i << "\" target=\"c" << i
           << "\"><mxGeometry relative=\"1\" as=\"geometry\"><mxPoint x=\"1\" y=\"2\" as=\"sourcePoint\"/>"
           << "</mxGeometry></mxCell></object>";
        // A cell with no object around it and no prefab.
        os << "<mxCell id=\"plain" << i << "\" value=\"note\" style=\"text;\" vertex=\"1\" parent=\"1\">"
           << "<mxGeometry x=\"5\" y=\"5\" width=\"40\" height=\"20\" as=\"geometry\"/></mxCell>";
    }
    os << "</root></mxGraphModel></diagram></mxfile>";
    return os.str();
}

// The largest diagram we ship, else the largest uncompressed fixture.
std::string LargestShipped() {
    fs::path best;
    uintmax_t bestSize = 0;
    // bestSize carries over from the first folder to the second, so the largest file of both wins.
    // A folder that cannot be opened sets ec and is passed over.
    for (const fs::path& dir : {fs::path(WF_ASSETS_DIR) / "MapConfig", fs::path(WF_ASSETS_DIR) / "../../shared/fixtures/drawio"}) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().extension() != ".drawio") continue;
            // rfind from position 0 tests only the start of the name.
            if (it->path().filename().string().rfind("compressed", 0) == 0) continue;
            if (it->file_size() > bestSize) bestSize = it->file_size(), best = it->path();
        }
    }
    // With no file found, a small generated diagram of 40 cells stands in.
    return best.empty() ? GeneratedDiagram(10) : ReadAll(best);
}

const std::string& Text(int which) {
    // Both texts are made on the first call, whichever is asked for, and kept. The benchmarks call
    // this before their loops, so neither generating nor reading is timed.
    static const std::string generated = GeneratedDiagram(2000);
    static const std::string shipped = LargestShipped();
    return which == 0 ? generated : shipped;
}

void BarePugixml(const std::string& text) {
    pugi::xml_document doc;
    // load_buffer parses its own copy of the text, so the same string serves every iteration.
    // Freeing the document on return is part of the measured cost.
    benchmark::DoNotOptimize(doc.load_buffer(text.data(), text.size()));
}

void ReadModel(const std::string& text) {
    auto result = wf::DiagramReader::LoadDiagramWithContent(text);
    // The model is also freed inside the timed call, as the bare document is.
    benchmark::DoNotOptimize(result);
}

void BM_BareParse(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) BarePugixml(text);
    // Makes the report show throughput, which can be compared between the two texts.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
void BM_ReadDiagram(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    for (auto _ : state) ReadModel(text);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}

// Both in one run, interleaved, so that drift of the machine hits both alike.
void BM_Ratio(benchmark::State& state) {
    const std::string& text = Text(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    Clock::duration bare{}, model{};
    for (auto _ : state) {
        auto t0 = Clock::now();
        BarePugixml(text);
        // One clock reading ends the bare parse and starts the model read, so no time falls
        // between them.
        auto t1 = Clock::now();
        ReadModel(text);
        auto t2 = Clock::now();
        bare += t1 - t0;
        model += t2 - t1;
    }
    // Divides the summed times rather than averaging each iteration's ratio: 300 us of model reads
    // over 200 us of bare parses gives 1.5.
    state.counters["ratio"] = static_cast<double>(model.count()) / static_cast<double>(bare.count());
}

// Argument 0: a generated 8000-cell diagram; 1: the largest shipped diagram or fixture.
BENCHMARK(BM_BareParse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadDiagram)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
// The time reported for this one covers both reads together; the counter is the figure to look at.
BENCHMARK(BM_Ratio)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
