"""A static server for content packs on loopback, for the download tests.

Serves the folder given as its argument and prints its port. Paths under /cut/ announce a whole file
but send only its first kilobyte and hang up, as a dropped connection would.
"""
import http.server
import os
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        if self.path.startswith("/cut/"):
            self.send_response(200)
            self.send_header("Content-Type", "application/zip")
            self.send_header("Content-Length", "50000")
            self.end_headers()
            self.wfile.write(b"PK" + b"\0" * 1022)
            self.wfile.flush()
            self.close_connection = True
            return
        super().do_GET()


os.chdir(sys.argv[1])
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
