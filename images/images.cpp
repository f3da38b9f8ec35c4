// Chart images.
