#include "ethernet/uTftpClient.h"

#include <QFile>
#include <QUrl>

#include <curl/curl.h>

#include <cstdio>
#include <memory>
#include <mutex>

namespace {

void InitCurlOnce()
{
    static std::once_flag once;
    // The global initialisation runs once per process, even when Put is called from several
    // threads.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct TCurlFree {
    void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct TFileClose {
    void operator()(std::FILE *file) const { std::fclose(file); }
};

struct TProgressTarget {
    const ITftpSender::TProgress *Progress;
    qint64 FileBytes;
};

int ReportProgress(void *clientp, curl_off_t, curl_off_t, curl_off_t, curl_off_t ulnow)
{
    const auto *target = static_cast<const TProgressTarget *>(clientp);
    // No exception may cross libcurl's C frames: a failing handler aborts the
    // transfer instead. libcurl reports the upload's size as 0 until the
    // transfer is under way; the file's own size is the total throughout,
    // so the gauge does not show "done" before the first block.
    try {
        (*target->Progress)(static_cast<qint64>(ulnow), target->FileBytes);
        return 0;
    } catch (...) {
        return 1;
    }
}

} // namespace

bool TCurlTftp::Put(const QString &host, const QString &localPath, const QString &remoteName, const TProgress &progress)
{
    InitCurlOnce();
    error_.clear();
    // file is declared before curl, so the curl handle is cleaned up first and the file is closed
    // after it.
    const std::unique_ptr<std::FILE, TFileClose> file(std::fopen(QFile::encodeName(localPath).constData(), "rb"));
    if (!file) {
        error_ = QStringLiteral("cannot open %1").arg(localPath);
        return false;
    }
    const qint64 size = QFile(localPath).size();
    const std::unique_ptr<CURL, TCurlFree> curl(curl_easy_init());
    if (!curl) {
        error_ = QStringLiteral("libcurl could not start a transfer");
        return false;
    }
    // The remote name is percent-encoded: "web page.cob" becomes "web%20page.cob".
    const QByteArray url = QStringLiteral("tftp://%1:%2/%3")
                               .arg(host)
                               .arg(Port)
                               .arg(QString::fromLatin1(QUrl::toPercentEncoding(remoteName)))
                               .toLatin1();
    char reason[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c, CURLOPT_READDATA, file.get());
    curl_easy_setopt(c, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(size));
    // Leaves out TFTP option negotiation, so the transfer uses the protocol's plain block size.
    curl_easy_setopt(c, CURLOPT_TFTP_NO_OPTIONS, 1L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(TimeoutMs));
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, reason);
    // Lets libcurl time out without signals, which matters when Put runs outside the main thread.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // target lives on this stack frame until curl_easy_perform returns, and the callback only uses
    // it during that call.
    TProgressTarget target{&progress, size};
    if (progress) {
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &ReportProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, &target);
    }
    const CURLcode result = curl_easy_perform(c);
    if (result == CURLE_OK)
        return true;
    // The error buffer carries libcurl's detailed message when there is one.
    error_ = QString::fromLocal8Bit(reason[0] != '\0' ? reason : curl_easy_strerror(result));
    return false;
}
