#include "support/PlainFrame.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <type_traits>
#include <unordered_map>

namespace {

/// The first bytes of a frame file, with its layout's version.
constexpr char fileMark[8] = {'P', 'L', 'F', 'R', 'A', 'M', 'E', '1'};

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

/// Writes a frame file: plain values as their bytes, lists as their length and then their
/// elements. The file is read back by the program of the same build that wrote it.
class FrameWriter {
public:
    explicit FrameWriter(std::FILE* file) : file_(file) {}
    bool good() const { return good_; }

    template <typename Value>
    void Plain(const Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        good_ = good_ && std::fwrite(&value, sizeof value, 1, file_) == 1;
    }
    template <typename Element>
    void List(const std::vector<Element>& list) {
        static_assert(std::is_trivially_copyable_v<Element>);
        Length(list, 0);
        good_ = good_ && (list.empty() || std::fwrite(list.data(), sizeof(Element), list.size(), file_) == list.size());
    }
    /// The length of a list whose elements follow one by one.
    template <typename Element>
    void Length(const std::vector<Element>& list, uint64_t) {
        Plain(static_cast<uint64_t>(list.size()));
    }

private:
    std::FILE* file_;
    bool good_ = true;
};

/// Reads what FrameWriter wrote, in the same calls; a short or damaged file turns it bad, after
/// which it reads nothing more.
class FrameReader {
public:
    explicit FrameReader(std::FILE* file) : file_(file) {}
    bool good() const { return good_; }
    /// Marks the file damaged unless `condition` holds.
    void Require(bool condition) { good_ = good_ && condition; }

    template <typename Value>
    void Plain(Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        good_ = good_ && std::fread(&value, sizeof value, 1, file_) == 1;
    }
    template <typename Element>
    void List(std::vector<Element>& list) {
        static_assert(std::is_trivially_copyable_v<Element>);
        Length(list, Remaining() / sizeof(Element));
        good_ = good_ && (list.empty() || std::fread(list.data(), sizeof(Element), list.size(), file_) == list.size());
    }
    /// Reads a list's length and gives the list that many elements, at most `most`: a length beyond
    /// that is a damaged file, not a reason to run out of memory.
    template <typename Element>
    void Length(std::vector<Element>& list, uint64_t most) {
        uint64_t size = 0;
        Plain(size);
        Require(size <= most);
        list.resize(good_ ? size : 0);
    }

private:
    uint64_t Remaining() {
        const long at = std::ftell(file_);
        if (at < 0 || std::fseek(file_, 0, SEEK_END) != 0) return 0;
        const long end = std::ftell(file_);
        std::fseek(file_, at, SEEK_SET);
        return end > at ? static_cast<uint64_t>(end - at) : 0;
    }

    std::FILE* file_;
    bool good_ = true;
};

/// Most pictures a frame file may hold; a frame's 2D batches sample a handful.
constexpr uint64_t mostPictures = 4096;

/// Every field of `frame` through `file` (a FrameWriter or a FrameReader), in the file's order.
template <typename FrameFile, typename Frame>
void Transfer(FrameFile& file, Frame& frame) {
    file.Plain(frame.clearColor);
    file.Plain(frame.hasCamera);
    file.Plain(frame.viewProjection);
    file.Plain(frame.lighting);
    file.Length(frame.meshes, engine::Mesh::BuiltinCount);
    for (auto& mesh : frame.meshes) {
        file.List(mesh.vertices);
        file.List(mesh.indices);
        file.List(mesh.instances);
    }
    file.List(frame.blended);
    file.List(frame.quads);
    file.List(frame.quadRuns);
    file.Length(frame.pictures, mostPictures);
    for (auto& picture : frame.pictures) {
        file.Plain(picture.width);
        file.Plain(picture.height);
        file.List(picture.rgba);
    }
}

}  // namespace

PlainFrame PlainFrame::Of(const engine::DrawList& list) {
    PlainFrame frame;
    frame.clearColor = list.clearColor;
    frame.hasCamera = list.hasCamera;
    frame.viewProjection = list.viewProjection;
    frame.lighting = list.lighting;
    frame.blended = list.blended;
    for (int kind = 0; kind < engine::Mesh::BuiltinCount; ++kind) {
        const std::vector<engine::MeshInstance>& instances = list.meshes[static_cast<size_t>(kind)];
        if (instances.empty()) continue;
        const engine::Mesh& mesh = engine::Mesh::Builtin(static_cast<engine::BuiltinMesh>(kind));
        frame.meshes.push_back({.vertices = mesh.vertices, .indices = mesh.indices, .instances = instances});
    }
    std::unordered_map<uint64_t, int32_t> pictureOfTexture;
    for (const engine::QuadBatch& batch : list.quads) {
        for (const engine::QuadBatch::Run& run : batch.runs()) {
            int32_t picture = -1;
            if (run.texture) {
                const auto [found, added] =
                    pictureOfTexture.try_emplace(run.texture->id(), static_cast<int32_t>(frame.pictures.size()));
                if (added)
                    frame.pictures.push_back({.width = run.texture->width(),
                                              .height = run.texture->height(),
                                              .rgba = run.texture->pixels()});
                picture = found->second;
            }
            frame.quadRuns.push_back({.picture = picture,
                                      .first = static_cast<int32_t>(frame.quads.size() + run.firstVertex),
                                      .count = static_cast<int32_t>(run.vertexCount)});
        }
        frame.quads.insert(frame.quads.end(), batch.vertices().begin(), batch.vertices().end());
    }
    return frame;
}

bool PlainFrame::Write(const std::string& path) const {
    const File file(std::fopen(path.c_str(), "wb"));
    if (!file) return false;
    FrameWriter out(file.get());
    out.Plain(fileMark);
    Transfer(out, *this);
    return out.good();
}

std::optional<PlainFrame> PlainFrame::Read(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    FrameReader in(file.get());
    char mark[sizeof fileMark] = {};
    in.Plain(mark);
    in.Require(std::memcmp(mark, fileMark, sizeof mark) == 0);
    PlainFrame frame;
    Transfer(in, frame);
    for (const MeshCopies& mesh : frame.meshes)
        for (const uint16_t index : mesh.indices) in.Require(index < mesh.vertices.size());
    for (const Picture& picture : frame.pictures)
        in.Require(picture.width > 0 && picture.height > 0 &&
                   picture.rgba.size() == static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height) * 4);
    for (const QuadRun& run : frame.quadRuns)
        in.Require(run.first >= 0 && run.count >= 0 &&
                   static_cast<size_t>(run.first) + static_cast<size_t>(run.count) <= frame.quads.size() &&
                   run.picture >= -1 && run.picture < static_cast<int32_t>(frame.pictures.size()));
    if (!in.good()) return std::nullopt;
    return frame;
}
