// The real fetcher of subscribed calendars against a server of the test's
// own on 127.0.0.1, and the cache that keeps the copies.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QSslCertificate>
#include <QSslKey>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/calendar_cache.h"
#include "platform/calendar_fetcher.h"
#include "support/local_http_server.h"
#include "support/core_application.h"
#include "support/temp_folder.h"

namespace murva {
namespace {

using testing::LocalHttpServer;

QCoreApplication& Application() { return testing::CoreApplication(); }

CalendarFetchResult FetchNow(CalendarFetcher& fetcher, const CalendarFetchRequest& request) {
  Application();
  QEventLoop loop;
  CalendarFetchResult answer;
  bool done = false;
  fetcher.Fetch(request, [&](CalendarFetchResult result) {
    answer = std::move(result);
    done = true;
    loop.quit();
  });
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  if (!done) loop.exec();
  EXPECT_TRUE(done) << "the fetch never answered";
  return answer;
}

const std::string kCalendar = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nEND:VCALENDAR\r\n";

// The server of the subscription tests: each path one kind of answer.
LocalHttpServer::Response Answer(const LocalHttpServer::Request& request) {
  LocalHttpServer::Response response;
  if (request.path == "/cal.ics") {
    const auto etag = request.headers.find("if-none-match");
    if (etag != request.headers.end() && etag->second == "\"v1\"") {
      response.status = 304;
      return response;
    }
    response.headers = {{"ETag", "\"v1\""}, {"Last-Modified", "Tue, 01 Apr 2025 00:00:00 GMT"},
                        {"Content-Type", "text/calendar"}};
    response.body = kCalendar;
  } else if (request.path == "/error") {
    response.status = 500;
    response.body = "oops";
  } else if (request.path == "/missing") {
    response.status = 404;
  } else if (request.path == "/denied") {
    response.status = 403;
  } else if (request.path == "/slow") {
    response.delay_ms = 4000;
    response.body = kCalendar;
  } else if (request.path == "/loop") {
    response.status = 302;
    response.headers = {{"Location", "/loop"}};
  } else if (request.path == "/big") {
    response.body = std::string(3 << 20, 'x');
  } else if (request.path == "/big-declared") {
    response.headers = {{"Content-Length", std::to_string(std::int64_t{40} << 20)}};
    response.body = "BEGIN:VCALENDAR";
  }
  return response;
}

struct FailureCase {
  const char* path;
  const char* reason;
  int status;
};

TEST(NetworkCalendarFetcher, FetchesAndAsksAgainWithTheValidators) {
  Application();
  LocalHttpServer server(Answer);
  const auto fetcher = MakeNetworkCalendarFetcher();
  const CalendarFetchResult first = FetchNow(*fetcher, {server.Url("/cal.ics"), "", ""});
  ASSERT_EQ(first.outcome, FetchOutcome::kFetched) << first.reason;
  EXPECT_EQ(first.body, kCalendar);
  EXPECT_EQ(first.etag, "\"v1\"");
  EXPECT_EQ(first.last_modified, "Tue, 01 Apr 2025 00:00:00 GMT");
  const CalendarFetchResult second =
      FetchNow(*fetcher, {server.Url("/cal.ics"), first.etag, first.last_modified});
  EXPECT_EQ(second.outcome, FetchOutcome::kNotModified);
  EXPECT_EQ(second.status, 304);
}

TEST(NetworkCalendarFetcher, FailuresSayWhyWithoutTheAddress) {
  Application();
  LocalHttpServer server(Answer);
  FetchLimits limits;
  limits.idle_seconds = 1;
  limits.total_seconds = 2;
  limits.max_bytes = 1 << 20;
  limits.max_redirects = 3;
  const auto fetcher = MakeNetworkCalendarFetcher(limits);
  const FailureCase cases[] = {
      {"/error", "サーバのエラー", 500},       {"/missing", "見つかりません", 404},
      {"/denied", "拒否", 403},                {"/slow", "秒", 0},
      {"/loop", "転送（リダイレクト）が多すぎます", -1}, {"/big", "大きすぎます", -1},
      {"/big-declared", "大きすぎます", -1},
  };
  for (const FailureCase& c : cases) {
    const CalendarFetchResult result = FetchNow(*fetcher, {server.Url(c.path), "", ""});
    EXPECT_EQ(result.outcome, FetchOutcome::kFailed) << c.path;
    EXPECT_NE(result.reason.find(c.reason), std::string::npos) << c.path << ": " << result.reason;
    EXPECT_EQ(result.reason.find("127.0.0.1"), std::string::npos) << result.reason;
    if (c.status >= 0) {
      EXPECT_EQ(result.status, c.status) << c.path;
    }
  }
}

TEST(NetworkCalendarFetcher, NoServerAndNoAddressAreFailuresToo) {
  Application();
  const auto fetcher = MakeNetworkCalendarFetcher();
  int port = 0;
  {
    LocalHttpServer closed(Answer);  // a port nobody listens on any more
    port = closed.Port();
  }
  const CalendarFetchResult refused =
      FetchNow(*fetcher, {"http://127.0.0.1:" + std::to_string(port) + "/cal.ics", "", ""});
  EXPECT_EQ(refused.outcome, FetchOutcome::kFailed);
  EXPECT_NE(refused.reason.find("接続"), std::string::npos) << refused.reason;
  const CalendarFetchResult nonsense = FetchNow(*fetcher, {"ftp://example.invalid/x", "", ""});
  EXPECT_EQ(nonsense.outcome, FetchOutcome::kFailed);
  EXPECT_FALSE(nonsense.reason.empty());
}

// A certificate of nobody's trust, for a server that claims to be anybody.
constexpr char kSelfSignedKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQghEn7HVo6I6IMf1e7
MeBn7WNKWVJ9Tp0YMOzj/AWqeN6hRANCAAQTveXwhfRuqRiRAVq30F4njhYK9Fdo
8cEeGKyBNf3E1tjKic0WfR/kV1/SYY7ck6O++HDLBTP++ipP/y76M+av
-----END PRIVATE KEY-----
)";
constexpr char kSelfSignedCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBlDCCATmgAwIBAgIULQQh5BvTFsyS8i2IxGZw0zxzA0wwCgYIKoZIzj0EAwIw
HjEcMBoGA1UEAwwTbXVydmEzMiB0ZXN0IHNlcnZlcjAgFw0yNjEyMDgwNTIzMzVa
GA8yMTI2MTExNDA1MjMzNVowHjEcMBoGA1UEAwwTbXVydmEzMiB0ZXN0IHNlcnZl
cjBZMBMGByqGSM49AgEGCCqGSM49AwEHA0IABBO95fCF9G6pGJEBWrfQXieOFgr0
V2jxwR4YrIE1/cTW2MqJzRZ9H+RXX9JhjtyTo774cMsFM/76Kk//Lvoz5q+jUzBR
MB0GA1UdDgQWBBQjspp8fAGWk1w0lu8+gu9GD1JxJjAfBgNVHSMEGDAWgBQjspp8
fAGWk1w0lu8+gu9GD1JxJjAPBgNVHRMBAf8EBTADAQH/MAoGCCqGSM49BAMCA0kA
MEYCIQDAVShj7bik8wUZTQ5rdBJ851vL1BiW5s35pU8oBIxoiAIhAIoiF/74n6wU
mi57ka/a3djnYIAvD8iVoeL4H17lMP/J
-----END CERTIFICATE-----
)";

TEST(NetworkCalendarFetcher, AServerWithACertificateNobodyVouchesForIsNotBelieved) {
  Application();
  QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
  tls.setLocalCertificate(QSslCertificate(QByteArray(kSelfSignedCertificate)));
  tls.setPrivateKey(QSslKey(QByteArray(kSelfSignedKey), QSsl::Ec));
  ASSERT_FALSE(tls.localCertificate().isNull());
  ASSERT_FALSE(tls.privateKey().isNull());
  LocalHttpServer server(Answer, tls);
  const auto fetcher = MakeNetworkCalendarFetcher();
  const CalendarFetchResult result = FetchNow(*fetcher, {server.Url("/cal.ics"), "", ""});
  EXPECT_EQ(result.outcome, FetchOutcome::kFailed);
  EXPECT_NE(result.reason.find("証明書"), std::string::npos) << result.reason;
  EXPECT_EQ(result.reason.find("127.0.0.1"), std::string::npos) << result.reason;
  EXPECT_TRUE(result.body.empty());
  EXPECT_EQ(server.RequestCount(), 0);  // nothing was asked of it
}

TEST(CalendarCache, KeepsCopiesAndStatesPrivatelyUnderHashedNames) {
  testing::TempFolder folder;
  const CalendarCache cache(folder / "murva32" / "calendars");
  const std::string address = "https://calendar.example.com/private-0123456789/basic.ics";
  std::string error;
  ASSERT_TRUE(cache.WriteBody(address, kCalendar, error)) << error;
  CalendarCacheState state;
  state.etag = "\"abc\"";
  state.last_modified = "Tue, 01 Apr 2025 00:00:00 GMT";
  state.fetched_at = 1743465600;
  state.error = "サーバのエラーです\n（HTTP 500）";
  state.error_at = 1743469200;
  ASSERT_TRUE(cache.WriteState(address, state, error)) << error;

  EXPECT_EQ(testing::ReadBytes(cache.BodyPath(address)), kCalendar);
  CalendarCacheState read = cache.ReadState(address);
  state.error = "サーバのエラーです （HTTP 500）";  // kept on one line
  EXPECT_EQ(read, state);
  for (const auto& entry : std::filesystem::directory_iterator(cache.Folder())) {
    EXPECT_EQ(entry.path().string().find("private"), std::string::npos);
    struct stat status {};
    ASSERT_EQ(stat(entry.path().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << entry.path();
  }
  struct stat folder_status {};
  ASSERT_EQ(stat(cache.Folder().c_str(), &folder_status), 0);
  EXPECT_EQ(folder_status.st_mode & 0777, 0700u);

  cache.Forget(address);
  EXPECT_FALSE(std::filesystem::exists(cache.BodyPath(address)));
  EXPECT_EQ(cache.ReadState(address), CalendarCacheState{});
}

}  // namespace
}  // namespace murva
