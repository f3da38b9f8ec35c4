// Web front.
