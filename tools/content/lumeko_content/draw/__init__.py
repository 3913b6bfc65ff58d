"""The drawing kit: one warm picture-book look shared by every picture of the app."""
