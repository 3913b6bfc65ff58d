"""A static HTTPS server on loopback for the news tests.

Serves a folder with a given certificate, prints the port it listens on, and runs until killed.
Paths under /slow/ answer only after a long wait, and /garbage/ answers bytes that are no document.
"""
import http.server
import ssl
import sys
import time


def main():
    folder, cert, key = sys.argv[1], sys.argv[2], sys.argv[3]

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *a, **k):
            super().__init__(*a, directory=folder, **k)

        def log_message(self, *a):
            pass

        def do_GET(self):
            if self.path.startswith("/slow/"):
                time.sleep(30)
            if self.path.startswith("/garbage/"):
                body = b"\x00\xff<plist><array><dict><key>app_code"
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)
                return
            super().do_GET()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
