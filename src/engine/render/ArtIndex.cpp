#include "engine/render/ArtIndex.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <unordered_map>
#include <sstream>
#include <pugixml.hpp>
#include "engine/Debug.h"
#include "engine/Resources.h"

namespace {
// Far past any picture the game draws: the largest look is 1000 units a side, 100 per unit.
constexpr double kLargestArtSide = 100000;
// A box far smaller than a unit scales the picture's every coordinate past what the drawing
// library can place (a damaged number, never a drawing): drawn, it covers everything or nothing.
constexpr double kSmallestArtSide = 1e-3;
// An art file is a few kilobytes; a much larger one is a mistake, not a picture.
constexpr size_t kLargestArtFile = 4u << 20;
// What one picture may cost to draw. The shipped files have at most a few hundred elements and
// one filter; each element costs the drawing library its set-up, each filter or mask a whole
// layer, whatever its size.
constexpr int kMostArtElements = 20000;
constexpr int kMostArtLayers = 64;

struct ArtEntry {
    bool found = false;
    ArtFile file;
};

std::map<std::string, ArtEntry>& ArtTable() {
    static std::map<std::string, ArtEntry> t;
    return t;
}
int g_artRevision = 0;

bool ArtNumber(std::string_view s, double& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

// Numbers separated by white space and/or commas.
bool ArtNumbers(const char* text, double* out, int count) {
    std::string s(text);
    std::replace(s.begin(), s.end(), ',', ' ');
    std::istringstream in(s);
    std::string word;
    int n = 0;
    while (in >> word) {
        if (n == count || !ArtNumber(word, out[n])) return false;
        ++n;
    }
    return n == count;
}

// A length in user units ("120" or "120px"); other units mean nothing for a sprite.
bool ArtLength(const char* text, double& out) {
    std::string_view s(text);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    if (s.size() > 2 && s.substr(s.size() - 2) == "px") s.remove_suffix(2);
    return ArtNumber(s, out) && out >= kSmallestArtSide && out <= kLargestArtSide;
}

std::string ArtShort(const char* value) {
    std::string s(value);
    return s.size() > 40 ? s.substr(0, 40) + "..." : s;
}

// The local name of a tag or attribute ("xlink:href" -> "href").
const char* ArtLocal(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? colon + 1 : name;
}

// Whether every url(...) in the text points into the file itself ("url(#id)").
bool ArtUrlsStayInside(const char* text) {
    for (const char* p = std::strstr(text, "url("); p; p = std::strstr(p + 4, "url(")) {
        const char* q = p + 4;
        while (*q == ' ' || *q == '\t' || *q == '\n' || *q == '\r' || *q == '"' || *q == '\'') ++q;
        if (*q != '#') return false;
    }
    return true;
}

// Whether an element is drawn into a layer of its own: a filter or a mask (`layered`), or an
// opacity (`grouped`; a fill's or stroke's own opacity is not one).
void ArtLayerKinds(const pugi::xml_node& n, bool& grouped, bool& layered) {
    grouped = layered = false;
    for (pugi::xml_attribute a : n.attributes()) {
        const char* name = ArtLocal(a.name());
        const bool style = std::strcmp(name, "style") == 0;
        if ((std::strcmp(name, "filter") == 0 || std::strcmp(name, "mask") == 0) && std::strstr(a.value(), "url("))
            layered = true;
        if (style && (std::strstr(a.value(), "filter:") || std::strstr(a.value(), "mask:"))) layered = true;
        if (std::strcmp(name, "opacity") == 0) grouped = true;
        if (style)
            for (const char* o = std::strstr(a.value(), "opacity:"); o; o = std::strstr(o + 8, "opacity:"))
                if (o == a.value() || (o[-1] != '-' && !std::isalpha(static_cast<unsigned char>(o[-1])))) grouped = true;
    }
}

// The ids an element's attributes point at inside the file ("#id", "url(#id)"), each noted
// as a reference from element `from`.
void ArtTargets(const pugi::xml_node& n, int from, std::vector<std::pair<int, std::string>>& out) {
    for (pugi::xml_attribute a : n.attributes()) {
        const char* v = a.value();
        if (std::strcmp(ArtLocal(a.name()), "href") == 0) {
            v += std::strspn(v, " \t\r\n");
            if (*v == '#') out.emplace_back(from, std::string(v + 1, std::strcspn(v + 1, " \t\r\n")));
            continue;
        }
        for (const char* p = std::strstr(v, "url("); p; p = std::strstr(p + 4, "url(")) {
            const char* q = p + 4;
            q += std::strspn(q, " \t\r\n\"'");
            if (*q == '#') out.emplace_back(from, std::string(q + 1, std::strcspn(q + 1, " \t\r\n\"')")));
        }
    }
}

// What a file costs once every reference is drawn out: an element used ten times, each use
// holding ten more, draws a hundred. Counts stop a little past the bounds; a reference that
// leads back to where it started is a loop and answers false.
struct ArtTally {
    double elements = 0, groups = 0, layers = 0;
};

// The elements as the reader's one walk noted them, the root first: what each costs itself
// and what it draws in turn (its child elements, then the elements its references reach).
struct ArtGraph {
    struct Node {
        ArtTally own;
        std::vector<int> next;
    };
    std::vector<Node> nodes;
    std::unordered_map<std::string, int> byId;         // the ids of the elements below the root
    std::vector<std::pair<int, std::string>> refs;     // element, the id it points at
};

bool ArtExpandedTally(ArtGraph& g, const ArtRoot& plain, ArtTally& total) {
    if (g.byId.empty()) {
        total = {static_cast<double>(plain.elements), static_cast<double>(plain.groups), static_cast<double>(plain.layers)};
        return true;
    }
    for (const auto& [from, id] : g.refs)
        if (auto it = g.byId.find(id); it != g.byId.end()) g.nodes[static_cast<size_t>(from)].next.push_back(it->second);
    // Post-order over elements and the references between them, without recursion (the
    // nesting may be deep).
    static constexpr double kCap = 1e9;
    auto add = [](ArtTally& to, const ArtTally& t) {
        to.elements = std::min(kCap, to.elements + t.elements);
        to.groups = std::min(kCap, to.groups + t.groups);
        to.layers = std::min(kCap, to.layers + t.layers);
    };
    enum State : uint8_t { Unseen, Open, Done };
    std::vector<State> state(g.nodes.size(), Unseen);
    std::vector<ArtTally> done(g.nodes.size());
    struct Frame {
        size_t node;
        size_t at = 0;
        ArtTally tally;
    };
    std::vector<Frame> stack;
    auto open = [&](size_t i) {
        state[i] = Open;
        stack.push_back({i, 0, g.nodes[i].own});
    };
    open(0);
    while (!stack.empty()) {
        Frame& f = stack.back();
        const std::vector<int>& next = g.nodes[f.node].next;
        if (f.at < next.size()) {
            const size_t n = static_cast<size_t>(next[f.at++]);
            if (state[n] == Unseen)
                open(n);
            else if (state[n] == Open)
                return false;
            else
                add(f.tally, done[n]);
            continue;
        }
        const ArtTally t = f.tally;
        done[f.node] = t;
        state[f.node] = Done;
        stack.pop_back();
        if (stack.empty())
            total = t;
        else
            add(stack.back().tally, t);
    }
    return true;
}

std::string ArtNum(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}
}  // namespace

bool ArtIndex::ReadRoot(const std::string& bytes, const std::string& source, ArtRoot& out, std::string& why,
                        bool* mended) {
    out = ArtRoot();
    if (mended) *mended = false;
    if (bytes.size() > kLargestArtFile) {
        why = "larger than " + std::to_string(kLargestArtFile >> 20) + " MB";
        return false;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default);
    if (!parsed) {
        why = std::string("not XML (") + parsed.description() + " at byte " + std::to_string(parsed.offset) + ")";
        return false;
    }
    pugi::xml_node root = doc.document_element();
    std::string name = root.name();
    if (name != "svg" && (name.size() < 4 || name.compare(name.size() - 4, 4, ":svg") != 0)) {
        why = name.empty() ? "no root element" : "root element <" + name + "> is not <svg>";
        return false;
    }
    auto mend = [&](const std::string& what) {
        Debug::LogWarning("[Art] " + source + ": " + what);
        if (mended) *mended = true;
    };

    double box[4] = {0, 0, 0, 0};
    bool haveBox = false;
    if (pugi::xml_attribute a = root.attribute("viewBox")) {
        haveBox = ArtNumbers(a.value(), box, 4) && box[2] >= kSmallestArtSide && box[3] >= kSmallestArtSide &&
                  box[2] <= kLargestArtSide &&
                  box[3] <= kLargestArtSide && std::fabs(box[0]) <= kLargestArtSide && std::fabs(box[1]) <= kLargestArtSide;
        if (!haveBox) mend("viewBox \"" + ArtShort(a.value()) + "\" out of range; the picture's size used");
    } else if (mended) {
        // No box: the library gets the one the picture's size makes, as the game draws it.
        *mended = true;
    }
    double size[2] = {0, 0};
    bool haveSize[2] = {false, false};
    const char* sides[2] = {"width", "height"};
    for (int i = 0; i < 2; ++i)
        if (pugi::xml_attribute a = root.attribute(sides[i])) {
            haveSize[i] = ArtLength(a.value(), size[i]);
            if (!haveSize[i]) mend(std::string(sides[i]) + " \"" + ArtShort(a.value()) + "\" out of range; the viewBox's used");
        }
    // Each falls back on the other, then on a 100-unit square.
    for (int i = 0; i < 2; ++i)
        if (!haveSize[i]) size[i] = haveBox ? box[2 + i] : 100;
    if (!haveBox) {
        box[0] = box[1] = 0;
        box[2] = size[0];
        box[3] = size[1];
    }
    out.viewX = static_cast<float>(box[0]);
    out.viewY = static_cast<float>(box[1]);
    out.viewWidth = static_cast<float>(box[2]);
    out.viewHeight = static_cast<float>(box[3]);
    out.width = static_cast<float>(size[0]);
    out.height = static_cast<float>(size[1]);

    if (pugi::xml_attribute a = root.attribute("data-slice")) {
        double s[4];
        const bool ok = ArtNumbers(a.value(), s, 4) && s[0] >= 0 && s[1] >= 0 && s[2] >= 0 && s[3] >= 0 &&
                        s[0] + s[2] <= box[2] && s[1] + s[3] <= box[3];
        if (ok) {
            out.sliced = true;
            for (int i = 0; i < 4; ++i) out.slice[i] = static_cast<float>(s[i]);
        } else {
            Debug::LogWarning("[Art] " + source + ": data-slice \"" + ArtShort(a.value()) +
                              "\" is not four borders inside the viewBox; the picture stretches whole");
        }
    }
    // The game's art is drawn, not pasted: a raster image would be decoded whole, however large
    // it claims to be, and anything outside the file cannot be found (nor should be looked for).
    // Entities would let a few bytes expand without end.
    for (const char* bad : {"<!ENTITY", "<?xml-stylesheet"})
        if (bytes.find(bad) != std::string::npos) {
            why = std::string("holds \"") + bad + "\", which the game's art never uses";
            return false;
        }
    // One walk: a blur filter anywhere, any outline (an attribute or a style's stroke), what the
    // file costs to draw, anything that is not drawn from the file itself, and the elements and
    // references its cost once drawn out is counted over.
    struct ArtFeatureWalker : pugi::xml_tree_walker {
        ArtRoot& r;
        ArtGraph& g;
        std::string refused;   // the first reason found
        bool belowRoot = false;
        std::vector<int> path;   // the open elements from the root down
        ArtFeatureWalker(ArtRoot& root, ArtGraph& graph) : r(root), g(graph) {}
        void Refuse(const std::string& why) {
            if (refused.empty()) refused = why;
        }
        bool for_each(pugi::xml_node& n) override {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
                // A style sheet's text.
                if (!ArtUrlsStayInside(n.value()) || std::strstr(n.value(), "@import")) Refuse("a style sheet that refers outside the file");
                return refused.empty();
            }
            if (n.type() != pugi::node_element) return true;
            ++r.elements;
            const int at = static_cast<int>(g.nodes.size());
            const size_t level = belowRoot ? static_cast<size_t>(depth()) + 1 : 0;   // the root's is 0
            path.resize(level);
            if (!path.empty()) g.nodes[static_cast<size_t>(path.back())].next.push_back(at);
            path.push_back(at);
            g.nodes.emplace_back();
            if (belowRoot)
                if (pugi::xml_attribute id = n.attribute("id")) g.byId.try_emplace(id.value(), at);
            ArtTargets(n, at, g.refs);
            const char* tag = ArtLocal(n.name());
            if (std::strcmp(tag, "feGaussianBlur") == 0) r.blurred = true;
            if (std::strcmp(tag, "image") == 0) Refuse("an image element (the game's art is vector only)");
            if (std::strcmp(tag, "include") == 0) Refuse("an included file");
            for (pugi::xml_attribute a : n.attributes()) {
                const char* name = ArtLocal(a.name());
                if (std::strcmp(name, "href") == 0 && a.value()[std::strspn(a.value(), " \t\r\n")] != '#')
                    Refuse("a reference to \"" + ArtShort(a.value()) + "\" outside the file");
                else if (!ArtUrlsStayInside(a.value()))
                    Refuse("a reference in \"" + ArtShort(a.value()) + "\" outside the file");
            }
            bool grouped = false, layered = false;
            ArtLayerKinds(n, grouped, layered);
            if (layered) ++r.layers;
            if (grouped) ++r.groups;
            g.nodes.back().own = {1, static_cast<double>(grouped), static_cast<double>(layered)};
            if (pugi::xml_attribute a = n.attribute("stroke"); a && std::strcmp(a.value(), "none") != 0) r.stroked = true;
            if (pugi::xml_attribute a = n.attribute("style"); a && std::strstr(a.value(), "stroke:")) r.stroked = true;
            if (r.elements > kMostArtElements) Refuse("more than " + std::to_string(kMostArtElements) + " elements");
            if (r.layers > kMostArtLayers) Refuse("more than " + std::to_string(kMostArtLayers) + " filtered or masked elements");
            return refused.empty();
        }
    };
    ArtGraph graph;
    ArtFeatureWalker walker(out, graph);
    pugi::xml_node top = root;
    if (walker.for_each(top)) {
        walker.belowRoot = true;
        root.traverse(walker);
    }
    if (!walker.refused.empty()) {
        why = "holds " + walker.refused;
        return false;
    }
    ArtTally tally;
    if (!ArtExpandedTally(graph, out, tally)) {
        why = "holds a reference that leads back to itself";
        return false;
    }
    if (tally.elements > kMostArtElements) {
        why = "holds more than " + std::to_string(kMostArtElements) + " elements once its references are drawn out";
        return false;
    }
    if (tally.layers > kMostArtLayers) {
        why = "holds more than " + std::to_string(kMostArtLayers) +
              " filtered or masked elements once its references are drawn out";
        return false;
    }
    out.elements = static_cast<int>(tally.elements);
    out.groups = static_cast<int>(tally.groups);
    out.layers = static_cast<int>(tally.layers);
    return true;
}

const ArtFile* ArtIndex::Find(const std::string& sprite) {
    auto [it, fresh] = ArtTable().try_emplace(sprite);
    ArtEntry& e = it->second;
    if (!fresh) return e.found ? &e.file : nullptr;
    const std::string path = "Art/" + sprite + ".svg";
    std::optional<std::string> bytes = Resources::TextExists(path) ? Resources::LoadText(path) : std::nullopt;
    if (!bytes) {
        Debug::Log("[Art] no picture for \"" + sprite + "\" (" + path + "); it is drawn from its look");
        return nullptr;
    }
    std::string why;
    bool mended = false;
    if (!ReadRoot(*bytes, path, e.file.root, why, &mended)) {
        Debug::LogWarning("[Art] " + path + ": cannot be read (" + why + "); \"" + sprite + "\" is drawn from its look");
        return nullptr;
    }
    e.file.path = path;
    e.file.bytes = mended ? MendedBytes(*bytes, e.file.root) : std::move(*bytes);
    e.found = true;
    return &e.file;
}

std::string ArtIndex::MendedBytes(const std::string& bytes, const ArtRoot& r) {
    // Written back from the parsed document so the library sees the mended root.
    pugi::xml_document doc;
    doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default);
    pugi::xml_node root = doc.document_element();
    for (const char* a : {"viewBox", "width", "height"}) root.remove_attribute(a);
    root.append_attribute("viewBox") =
        (ArtNum(r.viewX) + " " + ArtNum(r.viewY) + " " + ArtNum(r.viewWidth) + " " + ArtNum(r.viewHeight)).c_str();
    root.append_attribute("width") = ArtNum(r.width).c_str();
    root.append_attribute("height") = ArtNum(r.height).c_str();
    std::ostringstream o;
    doc.save(o, "", pugi::format_raw);
    return o.str();
}

void ArtIndex::ReportBroken(const std::string& sprite, const std::string& why) {
    ArtEntry& e = ArtTable()[sprite];
    if (!e.found) return;
    Debug::LogWarning("[Art] " + e.file.path + ": cannot be drawn (" + why + "); \"" + sprite + "\" is drawn from its look");
    e.found = false;
    e.file = ArtFile();
}

std::vector<std::string> ArtIndex::Names() {
    std::vector<std::string> names;
    if (Resources::ContentRoot().empty()) return names;
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Resources::ContentRoot()) / "Art";
    std::error_code ec;
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (p.extension() != ".svg" || !it->is_regular_file(ec)) continue;
        std::string name = p.lexically_relative(folder).replace_extension().generic_string();
        if (!name.empty()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ArtIndex::Reset() {
    ArtTable().clear();
    ++g_artRevision;
}

int ArtIndex::Revision() { return g_artRevision; }
