/*
 * Checks that an https request is refused when the server's certificate is signed by its own key.
 * The test builds such an identity in memory, serves the usual routes with it over TLS, and
 * expects an error and no recorded request.
 */
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/net/LocalServer.h"
#include "engine/net/WebRequest.h"

namespace {

using engine::WebRequest;

/// A key and a certificate for "127.0.0.1" signed by that key itself, which no trust store holds.
struct SelfSignedIdentity {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{EVP_EC_gen("P-256"), &EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{X509_new(), &X509_free};

    SelfSignedIdentity() {
        X509* cert = certificate.get();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago until an hour ahead, so the dates cannot be the reason for the
        // refusal.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key.get());
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer and subject being equal is what makes the certificate self-signed.
        X509_set_issuer_name(cert, name);
        // Signing comes last because the signature covers the fields set above; it returns 0 on
        // failure.
        EXPECT_GT(X509_sign(cert, key.get(), EVP_sha256()), 0);
    }
};

// With certificate checks off, this request would reach the server and read its page.
TEST(TlsRequestTest, AServerWhoseCertificateNoAuthoritySignedIsRefused) {
    SelfSignedIdentity identity;
    LocalServer server(std::make_unique<httplib::SSLServer>(identity.certificate.get(), identity.key.get()), "https");
    ASSERT_TRUE(server.Bound());
    engine::Application app;
    auto request = WebRequest::Get(server.Url("/hello"));
    RunFramesUntilDone(app, *request);
    EXPECT_NE(request->error().find("SSL peer certificate or SSH remote key was not OK"), std::string::npos)
        << request->error();
    EXPECT_EQ(request->text(), "");
    // The handshake fails before any HTTP is exchanged, so no route ever ran.
    EXPECT_EQ(server.RequestCount(), 0);
}

}  // namespace
