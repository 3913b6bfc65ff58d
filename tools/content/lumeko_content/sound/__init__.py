"""The sound kit: speech, composed music and designed effects, levelled so that speech stands out."""
