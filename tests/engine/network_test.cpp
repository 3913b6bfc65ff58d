/*
 * Runs the downloader and the HTTP client against real sockets on loopback, with no outside
 * network. A Python child process serves files from a temporary folder, over TLS when given a
 * certificate, and a listener that never answers stands in for a stalled server. Each test starts
 * its server, installs callbacks that write into local variables, starts a transfer and pumps
 * until a callback has reported. Those locals must therefore outlive the transfer. The authority
 * file is shared by the whole process and is reset after each test.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/downloader.hpp"
#include "engine/http.hpp"
#include "test_support.hpp"

// POSIX leaves this declaration to the program; passing it on gives child processes the same
// environment as the test.
extern char** environ;

namespace fs = std::filesystem;
using engine::Downloader;
using engine::DownloadTask;

namespace {

// Starts a program found through PATH and returns without waiting, or gives -1 if it could not be
// started. The pointers in argv borrow from args, which outlives the call. The caller has to
// collect the child with waitpid.
pid_t spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // The argument array must end in a null pointer, as the spawn call takes no count.
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  return pid;
}

// Waits for the program and accepts only a normal exit with status 0; death by a signal counts as
// failure. Testing pid first matters, since waitpid(-1) would wait for any child, including a
// running Server.
bool run(const std::vector<std::string>& args) {
  pid_t pid = spawn(args);
  int status = 0;
  return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Binding to port 0 lets the kernel choose an unused port, and getsockname then tells which one.
// The socket is closed before returning, so the number can go to a server or serve as an address
// where nobody answers.
int freePort() {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  close(s);
  return ntohs(a.sin_port);
}

// Makes one real connection attempt and drops it at once; success means something is listening on
// the port.
bool accepting(int port) {
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(port));
  bool ok = connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(s);
  return ok;
}

// A static file server on loopback, plain or with TLS, serving `root`; "/to/ADDRESS" sends the request on
// to ADDRESS.
constexpr const char* kServer = R"(
import functools, http.server, ssl, sys, urllib.parse
port, root = int(sys.argv[1]), sys.argv[2]
class Handler(http.server.SimpleHTTPRequestHandler):
    def do_GET(self):
        if not self.path.startswith("/to/"):
            return super().do_GET()
        self.send_response(302)
        self.send_header("Location", urllib.parse.unquote(self.path[4:]))
        self.send_header("Content-Length", "0")
        self.end_headers()
    def log_message(self, *args):
        pass
handler = functools.partial(Handler, directory=root)
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
if len(sys.argv) > 3:
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(sys.argv[3], sys.argv[4])
    server.socket = context.wrap_socket(server.socket, server_side=True)
server.serve_forever()
)";

// Ties a server process to a scope: the constructor starts it and waits for the port, the
// destructor stops it. A failed start does not throw, so tests assert up() before using a URL.
class Server {
 public:
  Server(const fs::path& root, const std::string& cert = {}, const std::string& key = {})
      : port_(freePort()) {
    std::vector<std::string> args = {"python3", "-c", kServer, std::to_string(port_), root.string()};
    // With "-c", Python counts the port as argument 1 and the root as 2, so these become 3 and 4,
    // and their presence makes the script switch to TLS.
    if (!cert.empty()) args.insert(args.end(), {cert, key});
    pid_ = spawn(args);
    // Python needs time to start, so the port is polled every 25 ms, at most 400 times, which is
    // about 10 seconds. A failed spawn skips the wait.
    for (int i = 0; i < 400 && pid_ > 0 && !accepting(port_); ++i) usleep(25000);
  }
  ~Server() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      // Collects the stopped child, which would otherwise stay behind as a zombie.
      waitpid(pid_, nullptr, 0);
    }
  }
  bool up() const { return pid_ > 0 && accepting(port_); }
  // The slash is added here, so path is given without a leading one.
  std::string url(const std::string& scheme, const std::string& path) const {
    return scheme + "://127.0.0.1:" + std::to_string(port_) + "/" + path;
  }

 private:
  int port_;
  pid_t pid_ = -1;
};

// Collects what the callbacks report for one download, so that a test can check it after pumping.
struct Outcome {
  int successes = 0;
  int errors = 0;
  int errorCode = 0;
  int internalCode = 0;
  std::int64_t lastTotal = 0;
  std::int64_t lastExpected = 0;
  bool done() const { return successes + errors > 0; }
};

// Points the downloader's callbacks at o by reference, replacing those set before. Each block
// calls this with a fresh Outcome before creating its task, so counts from an earlier download do
// not carry over.
void watch(Downloader& d, Outcome& o) {
  d.onFileTaskSuccess = [&o](const DownloadTask&) { ++o.successes; };
  d.onTaskError = [&o](const DownloadTask&, int code, int internal, const std::string&) {
    ++o.errors;
    o.errorCode = code;
    o.internalCode = internal;
  };
  d.onTaskProgress = [&o](const DownloadTask&, std::int64_t, std::int64_t total, std::int64_t expected) {
    o.lastTotal = total;
    o.lastExpected = expected;
  };
}

// Bytes that differ from their neighbours, so shifted or swapped data shows up in a comparison.
// Offsets 0, 1 and 9 give 7, 38 and 30, the last being 286 cut to one byte; the pattern repeats
// after 256 bytes.
std::string payload(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>(i * 31 + 7);
  return s;
}

class NetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::writeFile(dir_.path / "www/EEK.zip", payload(3 << 20));
    test::writeFile(dir_.path / "www/news.json", R"({"version":"3.2.0"})");
    fs::create_directories(dir_.path / "out");
  }
  // Without this reset, a later test would start out trusting this test's authority.
  void TearDown() override { engine::Network::setCaFile({}); }
  fs::path out(const std::string& name) const { return dir_.path / "out" / name; }
  // Nothing but the finished files in the output folder: no temporary ones left over.
  std::vector<std::string> outFiles() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path / "out"))
      names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared
    // with a list.
    std::sort(names.begin(), names.end());
    return names;
  }
  test::TempDir dir_;
};

}  // namespace

TEST_F(NetworkTest, DownloadsLandWholeOrNotAtAll) {
  Server server(dir_.path / "www");
  ASSERT_TRUE(server.up());
  Downloader downloader({10, 60, ".tmp"});
  {
    Outcome o;
    watch(downloader, o);
    downloader.createDownloadFileTask(server.url("http", "EEK.zip"), out("EEK.zip").string(), "EEK");
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(test::readFile(out("EEK.zip")), payload(3 << 20));
    // The last progress report has to show the full 3145728 bytes, both received and expected.
    EXPECT_EQ(o.lastTotal, 3 << 20);
    EXPECT_EQ(o.lastExpected, 3 << 20);
    EXPECT_EQ(outFiles(), std::vector<std::string>{"EEK.zip"});
  }
  {
    Outcome o;
    watch(downloader, o);
    downloader.createDownloadFileTask(server.url("http", "EEK3.zip"), out("EEK3.zip").string());
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.errors, 1);
    EXPECT_EQ(o.errorCode, Downloader::kHttpStatus);
    // For a bad status the internal code is the HTTP status itself; for a failed connection below
    // it is the curl code.
    EXPECT_EQ(o.internalCode, 404);
    // The error page sent with the 404 must not end up on disk, so the first download is still the
    // only file.
    EXPECT_EQ(outFiles(), std::vector<std::string>{"EEK.zip"});
  }
  {
    // Nobody listens on a port that was just free.
    Outcome o;
    watch(downloader, o);
    downloader.createDownloadFileTask("http://127.0.0.1:" + std::to_string(freePort()) + "/x.zip",
                                      out("refused.zip").string());
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.errorCode, Downloader::kNetworkFailed);
    EXPECT_EQ(o.internalCode, CURLE_COULDNT_CONNECT);
    EXPECT_FALSE(fs::exists(out("refused.zip")));
  }
  {
    // The build's own pack folder is reached the same way.
    Outcome o;
    watch(downloader, o);
    downloader.createDownloadFileTask("file://" + (dir_.path / "www/EEK.zip").string(),
                                      out("local.zip").string());
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(fs::file_size(out("local.zip")), 3u << 20);
  }
  {
    // A folder that does not exist cannot take the download.
    Outcome o;
    watch(downloader, o);
    // SetUp creates "www" and "out" but not "none", so the server answers properly and only the
    // local side can fail.
    downloader.createDownloadFileTask(server.url("http", "EEK.zip"), (dir_.path / "none/EEK.zip").string());
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.errorCode, Downloader::kCreateFileFailed);
  }
}

TEST_F(NetworkTest, CancelledAndAbandonedTransfersLeaveNoFile) {
  // A server that accepts and never answers keeps transfers running until they are stopped.
  int s = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  socklen_t len = sizeof a;
  getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
  // Nothing ever calls accept, yet the kernel completes the handshakes of queued connections, so
  // clients connect, send their request and wait.
  listen(s, 8);
  std::string url = "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port)) + "/slow.zip";
  {
    Downloader downloader({2, 60, ".tmp"});
    Outcome o;
    int cancelled = 0;
    watch(downloader, o);
    // Replaces the error callback from watch, so that only errors with the cancel code are
    // counted.
    downloader.onTaskError = [&](const DownloadTask&, int code, int, const std::string&) {
      cancelled += code == Downloader::kCancelled;
    };
    for (int i = 0; i < 3; ++i)
      downloader.createDownloadFileTask(url, out("slow" + std::to_string(i)).string());
    // Gives the transfers time to get going, so that cancelAll meets running ones.
    usleep(200000);
    downloader.cancelAll();
    ASSERT_TRUE(test::pumpUntil([&] { return cancelled == 3; }));
    EXPECT_TRUE(outFiles().empty());
  }
  {
    // A downloader destroyed mid-transfer calls nobody back and cleans up after itself.
    bool called = false;
    {
      Downloader downloader;
      downloader.onTaskError = [&](const DownloadTask&, int, int, const std::string&) { called = true; };
      downloader.createDownloadFileTask(url, out("gone.zip").string());
      usleep(100000);
    }
    // The predicate never holds, so the result is ignored; the call is there to let anything still
    // queued reach the flag before it is checked.
    test::pumpUntil([] { return false; }, std::chrono::seconds(0));
    EXPECT_FALSE(called);
    EXPECT_TRUE(outFiles().empty());
  }
  // Closed last, because closing the listener resets waiting connections and would end the
  // transfers with a network error.
  close(s);
}

TEST_F(NetworkTest, CertificatesAreVerifiedAgainstTheGivenAuthority) {
  const fs::path d = dir_.path;
  auto p = [&](const char* name) { return (d / name).string(); };
  test::writeFile(d / "ext.cnf", "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=CA:FALSE\n");
  ASSERT_TRUE(run({"openssl",
                   "req",
                   "-x509",
                   "-newkey",
                   "ec",
                   "-pkeyopt",
                   "ec_paramgen_curve:prime256v1",
                   "-nodes",
                   "-keyout",
                   p("ca.key"),
                   "-out",
                   p("ca.pem"),
                   "-days",
                   "2",
                   "-subj",
                   "/CN=Test Authority",
                   "-addext",
                   "basicConstraints=critical,CA:TRUE",
                   "-addext",
                   "keyUsage=keyCertSign,cRLSign"}));
  ASSERT_TRUE(run({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", p("server.key"), "-out", p("server.csr"), "-subj", "/CN=localhost"}));
  // Signs the server's request with the test authority. The extensions come from ext.cnf, as the
  // request itself carries none of them.
  ASSERT_TRUE(
      run({"openssl", "x509", "-req", "-in", p("server.csr"), "-CA", p("ca.pem"), "-CAkey", p("ca.key"),
           "-CAcreateserial", "-out", p("server.pem"), "-days", "2", "-extfile", p("ext.cnf")}));
  Server server(d / "www", p("server.pem"), p("server.key"));
  ASSERT_TRUE(server.up());

  Downloader downloader;
  {
    Outcome o;
    watch(downloader, o);
    // Must run before setCaFile: the authority was made moments ago and is unknown to the system,
    // so verification has to fail.
    downloader.createDownloadFileTask(server.url("https", "EEK.zip"), out("untrusted.zip").string());
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.errorCode, Downloader::kNetworkFailed);
    EXPECT_EQ(o.internalCode, CURLE_PEER_FAILED_VERIFICATION);
    EXPECT_TRUE(outFiles().empty());
  }
  // The same downloader is used before and after, so the new authority must apply to transfers
  // started later.
  engine::Network::setCaFile(p("ca.pem"));
  {
    Outcome o;
    watch(downloader, o);
    downloader.createDownloadFileTask(server.url("https", "EEK.zip"), out("trusted.zip").string());
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.successes, 1);
    EXPECT_EQ(fs::file_size(out("trusted.zip")), 3u << 20);
  }
  // The HTTP client follows the same rules.
  engine::HttpResponse answer;
  bool answered = false;
  engine::HttpClient::instance().get(server.url("https", "news.json"), [&](const engine::HttpResponse& r) {
    answer = r;
    answered = true;
  });
  ASSERT_TRUE(test::pumpUntil([&] { return answered; }));
  EXPECT_TRUE(answer.succeeded) << answer.error;
  EXPECT_EQ(answer.status, 200);
  EXPECT_EQ(answer.body, R"({"version":"3.2.0"})");

  // A secure request may be sent on to another secure address, never to a plain one.
  Server plain(d / "www");
  ASSERT_TRUE(plain.up());
  struct Case {
    std::string to;
    bool arrives;
  };
  for (const auto& [to, arrives] :
       {Case{server.url("https", "news.json"), true}, Case{plain.url("http", "news.json"), false}}) {
    // Reset for each case, or the previous answer would end the wait at once.
    answered = false;
    // The server cuts the first four characters, "/to/", from the path and sends the rest back as
    // the Location of a 302.
    engine::HttpClient::instance().get(server.url("https", "to/" + to), [&](const engine::HttpResponse& r) {
      answer = r;
      answered = true;
    });
    ASSERT_TRUE(test::pumpUntil([&] { return answered; }));
    EXPECT_EQ(answer.succeeded, arrives) << to;
    // When the redirect is refused, the target's body must not be handed over either.
    EXPECT_EQ(answer.body == R"({"version":"3.2.0"})", arrives) << to;
    Outcome o;
    watch(downloader, o);
    downloader.createDownloadFileTask(server.url("https", "to/" + to), out("sent-on.zip").string());
    ASSERT_TRUE(test::pumpUntil([&] { return o.done(); }));
    EXPECT_EQ(o.successes, arrives ? 1 : 0) << to;
    // Clears the way for the next case; removing a file that was never created is not an error.
    fs::remove(out("sent-on.zip"));
  }
}

TEST_F(NetworkTest, HttpAnswersCarryStatusBodyAndHeaders) {
  Server server(dir_.path / "www");
  ASSERT_TRUE(server.up());
  auto& client = engine::HttpClient::instance();
  // Requests may finish in any order, so each writes to its own slot, and the count tells when all
  // three are in.
  std::vector<engine::HttpResponse> answers(3);
  int count = 0;
  client.get(server.url("http", "news.json"),
             [&](const engine::HttpResponse& r) { answers[0] = r, ++count; });
  client.get(server.url("http", "missing.json"),
             [&](const engine::HttpResponse& r) { answers[1] = r, ++count; });
  client.get("http://127.0.0.1:" + std::to_string(freePort()) + "/",
             [&](const engine::HttpResponse& r) { answers[2] = r, ++count; });
  ASSERT_TRUE(test::pumpUntil([&] { return count == 3; }));
  EXPECT_TRUE(answers[0].succeeded);
  EXPECT_EQ(answers[0].status, 200);
  EXPECT_EQ(answers[0].body, R"({"version":"3.2.0"})");
  bool typed = false;
  // Header names are matched as sent, so both usual spellings are accepted.
  for (const auto& [name, value] : answers[0].headers)
    typed |= name == "Content-type" || name == "Content-Type";
  EXPECT_TRUE(typed);
  EXPECT_FALSE(answers[1].succeeded);
  EXPECT_EQ(answers[1].status, 404);
  EXPECT_FALSE(answers[2].succeeded);
  // No server answered, so there is no status, and the error text is the only explanation.
  EXPECT_EQ(answers[2].status, 0);
  EXPECT_FALSE(answers[2].error.empty());
}
