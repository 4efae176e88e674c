// libcurl is opened at the first web transfer, not at start: linked, it maps some fifty libraries
// into every start of the game, which reads its own files through the same requests.
// ctest runs each test in a process of its own; this file sorts first among the web request tests,
// so a run of the whole program checks it before any other test sends a web request.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Application.h"
#include "engine/net/LocalServer.h"
#include "engine/net/WebRequest.h"
#include "engine/storage/TemporaryFolder.h"

namespace {

bool IsLibcurlMapped() {
    void* library = dlopen("libcurl.so.4", RTLD_NOW | RTLD_NOLOAD);
    if (library) dlclose(library);
    return library != nullptr;
}

TEST(CurlLoadTest, LibcurlIsMappedAtTheFirstWebTransferAndNotBefore) {
    LocalServer server;
    ASSERT_TRUE(server.Bound());
    engine::Application app;
    TemporaryFolder folder;
    const std::string path = folder.File("table.json");
    std::ofstream(path) << "{}";
    EXPECT_FALSE(IsLibcurlMapped()) << "at start";

    auto file = engine::WebRequest::Get("file://" + path);
    RunFramesUntilDone(app, *file);
    EXPECT_EQ(file->error(), "");
    EXPECT_FALSE(IsLibcurlMapped()) << "after a file read";

    auto web = engine::WebRequest::Get(server.Url("/hello"));
    RunFramesUntilDone(app, *web);
    EXPECT_EQ(web->error(), "");
    EXPECT_EQ(web->text(), "hello from the lawn");
    EXPECT_TRUE(IsLibcurlMapped()) << "after a web transfer";
}

}  // namespace
