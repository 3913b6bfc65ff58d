"""Lumeko's content workshop: drawing kit, sound kit and the builder that turns content/ into files."""


class ContentError(Exception):
    """A fault in the content sources. The message starts with the file it concerns."""

    def __init__(self, where, message):
        super().__init__(f"{where}: {message}")
        self.where = where
