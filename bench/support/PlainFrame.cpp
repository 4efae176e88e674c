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

/// Reads and writes a frame file: plain values as their bytes, lists as their length and then
/// their elements. The file is read back by the program of the same build that wrote it.
class FrameFile {
public:
    explicit FrameFile(std::FILE* file) : file_(file) {}
    bool good() const { return good_; }
    /// Marks the file damaged unless `condition` holds.
    void Require(bool condition) { good_ = good_ && condition; }

    template <typename Value>
    void Write(const Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        good_ = good_ && std::fwrite(&value, sizeof value, 1, file_) == 1;
    }
    template <typename Element>
    void WriteList(const std::vector<Element>& list) {
        static_assert(std::is_trivially_copyable_v<Element>);
        Write(static_cast<uint64_t>(list.size()));
        good_ = good_ && (list.empty() || std::fwrite(list.data(), sizeof(Element), list.size(), file_) == list.size());
    }

    template <typename Value>
    void Read(Value& value) {
        static_assert(std::is_trivially_copyable_v<Value>);
        good_ = good_ && std::fread(&value, sizeof value, 1, file_) == 1;
    }
    template <typename Element>
    void ReadList(std::vector<Element>& list) {
        uint64_t size = 0;
        Read(size);
        // A length the rest of the file cannot hold is a damaged file, not a reason to run out of memory.
        good_ = good_ && size <= Remaining() / sizeof(Element);
        if (!good_) return;
        list.resize(size);
        good_ = list.empty() || std::fread(list.data(), sizeof(Element), list.size(), file_) == list.size();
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
                    frame.pictures.push_back(
                        {.width = run.texture->width(), .height = run.texture->height(), .rgba = run.texture->pixels()});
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
    FrameFile out(file.get());
    out.Write(fileMark);
    out.Write(clearColor);
    out.Write(hasCamera);
    out.Write(viewProjection);
    out.Write(lighting);
    out.Write(static_cast<uint64_t>(meshes.size()));
    for (const MeshCopies& mesh : meshes) {
        out.WriteList(mesh.vertices);
        out.WriteList(mesh.indices);
        out.WriteList(mesh.instances);
    }
    out.WriteList(blended);
    out.WriteList(quads);
    out.WriteList(quadRuns);
    out.Write(static_cast<uint64_t>(pictures.size()));
    for (const Picture& picture : pictures) {
        out.Write(picture.width);
        out.Write(picture.height);
        out.WriteList(picture.rgba);
    }
    return out.good();
}

std::optional<PlainFrame> PlainFrame::Read(const std::string& path) {
    const File file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    FrameFile in(file.get());
    char mark[sizeof fileMark] = {};
    in.Read(mark);
    if (!in.good() || std::memcmp(mark, fileMark, sizeof mark) != 0) return std::nullopt;
    PlainFrame frame;
    in.Read(frame.clearColor);
    in.Read(frame.hasCamera);
    in.Read(frame.viewProjection);
    in.Read(frame.lighting);
    uint64_t meshCount = 0;
    in.Read(meshCount);
    for (uint64_t mesh = 0; in.good() && mesh < meshCount && mesh < engine::Mesh::BuiltinCount; ++mesh) {
        MeshCopies& copies = frame.meshes.emplace_back();
        in.ReadList(copies.vertices);
        in.ReadList(copies.indices);
        in.ReadList(copies.instances);
        for (const uint16_t index : copies.indices) in.Require(index < copies.vertices.size());
    }
    in.ReadList(frame.blended);
    in.ReadList(frame.quads);
    in.ReadList(frame.quadRuns);
    uint64_t pictureCount = 0;
    in.Read(pictureCount);
    for (uint64_t picture = 0; in.good() && picture < pictureCount; ++picture) {
        Picture& read = frame.pictures.emplace_back();
        in.Read(read.width);
        in.Read(read.height);
        in.ReadList(read.rgba);
        in.Require(read.width > 0 && read.height > 0 &&
                   read.rgba.size() == static_cast<size_t>(read.width) * static_cast<size_t>(read.height) * 4);
    }
    in.Require(meshCount <= engine::Mesh::BuiltinCount);
    if (!in.good()) return std::nullopt;
    for (const QuadRun& run : frame.quadRuns) {
        const bool fits = run.first >= 0 && run.count >= 0 &&
                          static_cast<size_t>(run.first) + static_cast<size_t>(run.count) <= frame.quads.size();
        if (!fits || run.picture < -1 || run.picture >= static_cast<int32_t>(frame.pictures.size())) return std::nullopt;
    }
    return frame;
}
