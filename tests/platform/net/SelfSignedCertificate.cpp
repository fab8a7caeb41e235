#include "SelfSignedCertificate.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace platform {
namespace {

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* pointer) const { Free(pointer); }
};
using Key = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using Certificate = std::unique_ptr<X509, Deleter<X509_free>>;
using File = std::unique_ptr<BIO, Deleter<BIO_free_all>>;

void check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("self-signed certificate: ") + what);
}

void addExtension(X509* certificate, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr && X509_add_ext(certificate, extension, -1) == 1, "extension");
    X509_EXTENSION_free(extension);
}

Certificate certify(EVP_PKEY* key, const std::string& subjectAltName) {
    Certificate certificate(X509_new());
    check(certificate != nullptr, "new certificate");
    unsigned char serial[8];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    serial[0] &= 0x7F;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get()));
    BN_free(number);
    X509_set_version(certificate.get(), 2);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key);
    X509_NAME* name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("loopback test"), -1, -1, 0);
    X509_set_issuer_name(certificate.get(), name);
    addExtension(certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    addExtension(certificate.get(), NID_subject_alt_name, subjectAltName);
    check(X509_sign(certificate.get(), key, EVP_sha256()) > 0, "sign");
    return certificate;
}

}  // namespace

SelfSignedCertificate SelfSignedCertificate::create(const std::filesystem::path& directory,
                                                    const std::string& subjectAltName) {
    Key key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key");
    Certificate certificate = certify(key.get(), subjectAltName);
    SelfSignedCertificate files{directory / "certificate.pem", directory / "key.pem"};
    File keyFile(BIO_new_file(files.privateKeyFile.c_str(), "w"));
    check(keyFile && PEM_write_bio_PrivateKey(keyFile.get(), key.get(), nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "write key");
    File certificateFile(BIO_new_file(files.certificateFile.c_str(), "w"));
    check(certificateFile && PEM_write_bio_X509(certificateFile.get(), certificate.get()) == 1, "write certificate");
    return files;
}

}  // namespace platform
